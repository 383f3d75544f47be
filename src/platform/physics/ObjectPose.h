#pragma once

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/Affine2.h"

namespace rt {

/// An object's placement as 2D physics sees it. Internal to the physics world.
struct ObjectPose {
  /// World position (x, y).
  Vector2 position{};
  /// Direction of the object's +x axis in the plane, in radians. A body takes this angle;
  /// scale and a facing flip stay in the collider outline (they are not rotations).
  float angle = 0.0f;
  /// Local (x, y) -> world (x, y), scale and flips included.
  Affine2 world;

  static ObjectPose Of(const Transform& t) {
    ObjectPose p;
    Vector3 pos = t.position();
    Quaternion q = t.rotation();
    Vector3 s = t.lossyScale();
    Vector3 right = q * Vector3{1.0f, 0.0f, 0.0f};
    Vector3 up = q * Vector3{0.0f, 1.0f, 0.0f};
    p.position = {pos.x, pos.y};
    p.angle = std::atan2(right.y, right.x);
    p.world.origin = p.position;
    p.world.col0 = Vector2{right.x, right.y} * s.x;
    p.world.col1 = Vector2{up.x, up.y} * s.y;
    return p;
  }
};

}  // namespace rt
