#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace rt {

/// The root of a screen-space interface: widgets under it are laid out in canvas units
/// against the whole screen and drawn over the world. A canvas scales with the screen so a
/// layout made for the reference resolution keeps its proportions on every screen.
///
/// A canvas counts as a root when no parent object carries a canvas; a canvas nested under
/// another one is laid out, drawn and sorted as part of the outer one. The root canvas takes
/// the whole screen whatever its object's transform or rect transform says.
class Canvas : public Component {
 public:
  /// How the scale factor follows the screen size.
  enum class ScreenMatchMode {
    /// min(width / reference width, height / reference height): the whole reference layout
    /// stays on screen, and the longer side of a screen of another shape gains room.
    Expand,
    /// A logarithmic blend between matching the width (0) and the height (1).
    MatchWidthOrHeight,
  };

  Canvas() { ticks_ = false; }

  /// The layout size the interface is designed for, in canvas units.
  Vector2 referenceResolution{1280.0f, 720.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  /// 0 matches the width, 1 the height; used by MatchWidthOrHeight only.
  float matchWidthOrHeight = 0.0f;
  /// Root canvases draw in rising sorting order (a higher order is drawn over and takes
  /// touches first); equal orders draw in the order the canvases were created.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit for the screen size of now. A screen without area (or a
  /// reference resolution without area) gives 1.
  float scaleFactor() const;
  /// The canvas's own rectangle in canvas units, centred on its origin: the screen size
  /// divided by the scale factor.
  Rect rect() const;
  /// The outermost canvas over `object` (itself included), or nullptr when it is not part of
  /// an interface.
  static Canvas* RootOf(const GameObject& object);
  /// True when no parent object carries a canvas.
  bool isRootCanvas() const;

  /// Joins the interface system (made if needed), so the canvas is drawn and routed.
  void OnEnable() override;
  /// Leaves it: a disabled canvas is neither drawn nor touched.
  void OnDisable() override;
};

}  // namespace rt
