/*
 * Computes where interface objects land on the screen. A root frame covers the screen in canvas
 * units, and each child frame is derived from its parent's, with origins in pixels and rectangles
 * in local units. FrameOf climbs to the root first, then applies ChildFrame on the way back down.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rt {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

UiLayout::Frame FrameBelow(const GameObject& object, const GameObject* rootCanvas) {
  // The root canvas takes the screen frame, whatever rect transform it carries itself.
  if (&object == rootCanvas) return UiLayout::ScreenFrame(object.GetComponent<Canvas>()->scaleFactor());
  const Transform* parent = object.transform().parent();
  const UiLayout::Frame parentFrame =
      parent ? FrameBelow(parent->gameObject(), rootCanvas) : UiLayout::ScreenFrame(1.0f);
  return UiLayout::ChildFrame(object, parentFrame);
}
}  // namespace

Rect UiLayout::Frame::ScreenRect() const {
  const Vector2 a = origin + Mul(rect.min(), scale);
  const Vector2 b = origin + Mul(rect.max(), scale);
  // A negative local scale mirrors the corners, so they are sorted again.
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

UiLayout::Frame UiLayout::ScreenFrame(float pixelsPerUnit) {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  Frame f;
  f.origin = {w * 0.5f, h * 0.5f};
  f.scale = {pixelsPerUnit, pixelsPerUnit};
  f.rect = {-w * 0.5f / pixelsPerUnit, -h * 0.5f / pixelsPerUnit, w / pixelsPerUnit, h / pixelsPerUnit};
  return f;
}

// In a parent spanning -50 to 50, anchors 0 and 1 with sizeDelta -20 give a size of 80; a centred
// pivot lands at 0 and the local rectangle runs from -40 to 40.
UiLayout::Frame UiLayout::ChildFrame(const GameObject& child, const Frame& parent) {
  const RectTransform* rect = child.GetComponent<RectTransform>();
  if (!rect) return parent;
  const Vector2 parentMin = parent.rect.min();
  const Vector2 parentSize = parent.rect.size();
  const Vector2 lo = parentMin + Mul(parentSize, rect->anchorMin);
  const Vector2 hi = parentMin + Mul(parentSize, rect->anchorMax);
  const Vector2 size = (hi - lo) + rect->sizeDelta;
  const Vector2 pivotInParent = lo + Mul(hi - lo, rect->pivot) + rect->anchoredPosition;
  const Vector3 s = child.transform().localScale();

  Frame f;
  f.origin = parent.origin + Mul(pivotInParent, parent.scale);
  f.scale = Mul(parent.scale, {s.x, s.y});
  f.rect = {-rect->pivot.x * size.x, -rect->pivot.y * size.y, size.x, size.y};
  return f;
}

UiLayout::Frame UiLayout::FrameOf(const GameObject& object) {
  const Canvas* root = Canvas::RootOf(object);
  return FrameBelow(object, root ? &root->gameObject() : nullptr);
}

}  // namespace rt
