#pragma once

#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace rt {

class GameObject;

/// The layout rule of the interface, in one place: how a widget's rectangle follows from
/// its parent's. RectTransform answers single widgets with it; UiSystem walks whole trees.
class UiLayout {
 public:
  /// Where an object's local space sits on the screen: the screen point of its local origin
  /// (the pivot of a rect transform), the pixels per local unit on each axis, and its own
  /// rectangle in local units.
  struct Frame {
    Vector2 origin{};
    Vector2 scale{1.0f, 1.0f};
    Rect rect{};

    /// The rectangle in screen pixels, origin bottom-left (never of negative size).
    Rect ScreenRect() const;
  };

  /// The whole screen seen as a rectangle centred on its middle, `pixelsPerUnit` pixels per
  /// unit: the frame of a root canvas.
  static Frame ScreenFrame(float pixelsPerUnit);
  /// The frame of `child` inside its parent's frame. With a rect transform the anchors,
  /// pivot, anchored position and size place it, and the transform's local scale (x, y)
  /// scales it about its pivot; without one it takes its parent's frame unchanged.
  static Frame ChildFrame(const GameObject& child, const Frame& parent);
  /// The frame of any object, computed through its parents up to its root canvas; an object
  /// under no canvas is laid out against the whole screen at one pixel per unit.
  static Frame FrameOf(const GameObject& object);
};

}  // namespace rt
