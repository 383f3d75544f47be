#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace rt {

/// An orthographic camera looking down -z at the x-y plane. Screen points are in pixels
/// with the origin at the bottom-left; the view follows Screen's size.
class Camera : public Component {
 public:
  Camera() { ticks_ = false; }

  /// Half the visible height in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor{0.45f, 0.7f, 0.95f, 1.0f};
  /// Draw order among cameras; the main camera is the first live, active one tagged
  /// "MainCamera".
  int depth = 0;

  /// Width / height of the screen.
  float aspect() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// z of the result is the camera's z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// Pixels per world unit at the current screen size.
  float pixelsPerUnit() const;

  /// The main camera of the scene, or nullptr.
  static Camera* main();
};

}  // namespace rt
