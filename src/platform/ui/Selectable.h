#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Graphic.h"

namespace rt {

/// Base of the widgets that react to the pointer (buttons, sliders): the interactable flag,
/// the visual state and the colour tint it puts on its target graphic. UiSystem sends the
/// pointer events; the game does not need to.
class Selectable : public Component {
 public:
  enum class Transition {
    /// The target graphic keeps its own colour in every state.
    None,
    /// The target graphic's colour is multiplied by the colour of the current state.
    ColorTint,
  };
  enum class State { Normal, Highlighted, Pressed, Disabled };
  /// The tint of each state; the defaults darken a pressed widget and fade a disabled one.
  struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  /// Off, the widget ignores the pointer and shows its disabled tint.
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic that shows the tint; when unset, the graphic on the same object.
  Handle<Graphic> targetGraphic;

  /// The graphic tinted: targetGraphic, or the graphic on the same object, or nullptr.
  Graphic* target() const;
  /// Its own flag and every canvas group above allow interaction. (Whether it is active and
  /// enabled is a separate test.)
  bool IsInteractable() const;
  /// Disabled when not interactable; otherwise pressed while a press that began on it is
  /// held, highlighted while the pointer is over it, else normal.
  State state() const;
  /// The colour of the current state (white when transition is None); read at any time, so
  /// a change of interactable or of a canvas group shows at once.
  Color tintColor() const;
  /// The pointer is over the widget (it is the one a touch there would reach).
  bool isPointerInside() const { return pointerInside_; }
  /// A press that began on the widget is held.
  bool isPointerDown() const { return pointerDown_; }

  // Pointer events, sent by UiSystem in its routing phase to an interactable, active widget.

  /// A press began on the widget at this screen point (pixels).
  virtual void OnPointerDown(Vector2 /*screenPoint*/) {}
  /// The press that began on the widget is still held (or ends now) at this point.
  virtual void OnPointerDrag(Vector2 /*screenPoint*/) {}
  /// A press that began on the widget ended over it.
  virtual void OnPointerClick() {}
  /// A press that began on the widget ended, wherever the pointer was let go (before the
  /// click, when there is one).
  virtual void OnPointerUp() {}

  /// Forgets the pointer state, so a widget shown again starts in its normal state.
  void OnDisable() override;

 protected:
  Selectable() { ticks_ = false; }

 private:
  friend class UiSystem;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace rt
