#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace rt {

class Canvas;

/// The rectangle of an interface widget inside its parent's rectangle, in canvas units.
/// The anchors mark two points of the parent's rectangle (0..1 on each axis); the widget's
/// size is the distance between them plus `sizeDelta`, and its pivot sits at
/// `anchoredPosition` from the anchor point that matches the pivot. Equal anchors give a
/// fixed-size widget pinned to one spot of the parent; anchors 0 and 1 stretch it.
///
/// The object's Transform scale (x, y) scales the rectangle about its pivot; its position
/// and rotation play no part. An object under a canvas without a RectTransform takes its
/// parent's rectangle unchanged.
class RectTransform : public Component {
 public:
  RectTransform() { ticks_ = false; }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point of the widget's own rectangle that anchoredPosition places (0..1).
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};

  /// The widget's rectangle in its own units, relative to its pivot, for the screen of now.
  Rect rect() const;
  /// The widget's rectangle on the screen in pixels, origin bottom-left, computed through
  /// the parents up to the canvas. Not cached: it follows every change at once.
  Rect screenRect() const;
  /// The pivot's point on the screen, in pixels.
  Vector2 screenPosition() const;
  /// Moves the widget so its pivot lands on a screen point (pixels, origin bottom-left), by
  /// changing anchoredPosition; anchors and size stay. For widgets pinned over a point of
  /// the world. Does nothing while a parent is scaled to zero.
  void SetScreenPosition(Vector2 pixels);
  /// Stretches the widget over its parent's whole rectangle.
  void FillParent();
  /// The root canvas the widget belongs to, or nullptr.
  Canvas* canvas() const;
};

}  // namespace rt
