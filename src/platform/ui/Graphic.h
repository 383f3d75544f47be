#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace rt {

class Canvas;
class RectTransform;

/// Something an interface draws (an image, a text label). It fills its object's rectangle
/// and, as a raycast target, takes the touches that land on it.
class Graphic : public Component {
 public:
  /// The colour set by the game. What is drawn is this colour times the tint of a button
  /// that targets it, with the alpha of the canvas groups above multiplied in.
  Color color = Color::white();
  /// Takes touches: a touch on it reaches the button or slider it belongs to, and nothing
  /// under it. Off, touches pass through.
  bool raycastTarget = true;

  /// The rect transform on the same object, or nullptr (then it fills its parent).
  RectTransform* rectTransform() const;
  /// The rectangle drawn, in screen pixels, origin bottom-left.
  Rect screenRect() const;
  /// The root canvas it belongs to, or nullptr (a graphic outside a canvas is not drawn).
  Canvas* canvas() const;

 protected:
  Graphic() { ticks_ = false; }
};

}  // namespace rt
