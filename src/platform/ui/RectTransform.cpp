/*
 * Reads a widget's geometry from the frame UiLayout gives its object, and works backwards from a
 * screen point to an anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace rt {

Rect RectTransform::rect() const { return UiLayout::FrameOf(gameObject()).rect; }

Rect RectTransform::screenRect() const { return UiLayout::FrameOf(gameObject()).ScreenRect(); }

Vector2 RectTransform::screenPosition() const { return UiLayout::FrameOf(gameObject()).origin; }

void RectTransform::SetScreenPosition(Vector2 pixels) {
  const Transform* parent = transform().parent();
  const UiLayout::Frame p = parent ? UiLayout::FrameOf(parent->gameObject()) : UiLayout::ScreenFrame(1.0f);
  // The conversion to local units below divides by both scales.
  if (p.scale.x == 0.0f || p.scale.y == 0.0f) return;
  const Vector2 lo = p.rect.min() + Vector2{p.rect.width * anchorMin.x, p.rect.height * anchorMin.y};
  const Vector2 hi = p.rect.min() + Vector2{p.rect.width * anchorMax.x, p.rect.height * anchorMax.y};
  // On a parent spanning -100 to 100, anchors 0 and 1 give lo -100 and hi 100, so pivot 0.25 puts
  // the anchor point at -50.
  const Vector2 anchorPoint = lo + Vector2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y};
  // Takes off the parent's origin and then its scale, which turns pixels into the units
  // anchoredPosition uses.
  const Vector2 local{(pixels.x - p.origin.x) / p.scale.x, (pixels.y - p.origin.y) / p.scale.y};
  anchoredPosition = local - anchorPoint;
}

void RectTransform::FillParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {};
  sizeDelta = {};
}

Canvas* RectTransform::canvas() const { return Canvas::RootOf(gameObject()); }

}  // namespace rt
