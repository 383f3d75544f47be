#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Vector2.h"

namespace rt {

/// A 2D affine map p -> origin + col0 * p.x + col1 * p.y. Internal to the physics world:
/// it takes collider outlines from an object's space to a body's space.
struct Affine2 {
  Vector2 col0{1.0f, 0.0f};
  Vector2 col1{0.0f, 1.0f};
  Vector2 origin{};

  Vector2 Apply(Vector2 p) const { return origin + col0 * p.x + col1 * p.y; }
  /// The largest stretch of one axis (used to scale radii).
  float MaxAxisScale() const { return std::max(col0.Magnitude(), col1.Magnitude()); }

  /// The same map seen from a frame at `framePosition` turned by (cos, sin): frame^-1 * this.
  Affine2 InFrame(Vector2 framePosition, float cos, float sin) const {
    auto unrotate = [cos, sin](Vector2 v) { return Vector2{cos * v.x + sin * v.y, -sin * v.x + cos * v.y}; };
    return {unrotate(col0), unrotate(col1), unrotate(origin - framePosition)};
  }

  /// Equal within `tolerance` in every entry: float noise from a body turning its object
  /// must not count as a change of shape.
  bool NearlyEquals(const Affine2& o, float tolerance) const {
    auto near = [tolerance](Vector2 a, Vector2 b) {
      return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    return near(col0, o.col0) && near(col1, o.col1) && near(origin, o.origin);
  }
};

}  // namespace rt
