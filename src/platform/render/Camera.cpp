/*
 * Maps world points to pixels and back with one scale taken from the screen's height, placing the
 * camera's own position at the screen's centre, and looks up the main camera.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"

namespace rt {

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::pixelsPerUnit() const {
  // Sizes below 0.0001 count as 0.0001, which keeps the divisor above zero; a screen 600 pixels
  // high at size 5 gives 600 / 10 = 60 pixels per unit.
  return static_cast<float>(Screen::height()) / (2.0f * (orthographicSize > 1e-4f ? orthographicSize : 1e-4f));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {(world.x - c.x) * ppu + static_cast<float>(Screen::width()) * 0.5f,
          (world.y - c.y) * ppu + static_cast<float>(Screen::height()) * 0.5f, world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {(screen.x - static_cast<float>(Screen::width()) * 0.5f) / ppu + c.x,
          (screen.y - static_cast<float>(Screen::height()) * 0.5f) / ppu + c.y, c.z};
}

Camera* Camera::main() {
  if (!Runtime::HasCurrent()) return nullptr;
  // Asked for many times a frame: keep the last answer while it still holds.
  static Handle<Camera> cached;
  if (Camera* c = cached.Get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  Camera* fallback = nullptr;
  for (Camera* cam : Runtime::Current().FindObjectsOfType<Camera>()) {
    if (!cam->enabled()) continue;
    if (cam->CompareTag("MainCamera")) {
      cached = cam;
      return cam;
    }
    // The first enabled camera stands in when none has the tag; it is not cached, so the next call
    // searches again.
    if (!fallback) fallback = cam;
  }
  return fallback;
}

}  // namespace rt
