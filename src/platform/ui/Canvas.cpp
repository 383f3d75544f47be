/*
 * Works out a canvas's scale and rectangle from the current screen size on each call, and finds
 * root canvases by walking up the transform parents.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiSystem.h"

namespace rt {

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // Keeps zero out of the divisions and logarithms below, and out of rect(), which divides by this
  // result.
  if (w <= 0.0f || h <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float sx = w / referenceResolution.x;
  const float sy = h / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(sx, sy);
  // Blending the logarithms keeps the result symmetric: a screen twice as wide and half as
  // high as the reference gets scale 1 at match 0.5.
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // At 2560x720 against 1280x720 with t 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41.
  return std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * t);
}

Rect Canvas::rect() const {
  const float s = scaleFactor();
  const float w = static_cast<float>(Screen::width()) / s;
  const float h = static_cast<float>(Screen::height()) / s;
  return {-w * 0.5f, -h * 0.5f, w, h};
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  // Doesn't stop at the first canvas: each one higher up replaces it, so the outermost remains.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() { gameObject().runtime().System<UiSystem>().Register(*this); }

void Canvas::OnDisable() {
  // The system may be absent here; then there is nothing to leave.
  if (auto* system = gameObject().runtime().FindSystem<UiSystem>()) system->Unregister(*this);
}

}  // namespace rt
