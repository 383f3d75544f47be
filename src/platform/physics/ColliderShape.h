#pragma once

#include <vector>

#include "platform/core/Vector2.h"

namespace rt {

/// The outline of a collider in its object's local space, offset applied: a circle, a
/// closed polygon (a box is one) or an open chain of segments. Colliders describe
/// themselves with it; the physics world maps it through the object's transform.
struct ColliderShape {
  enum class Kind { Circle, Polygon, Chain };
  Kind kind = Kind::Polygon;
  /// Circle only.
  Vector2 center{};
  float radius = 0.0f;
  /// Polygon (closed, either winding) or chain (open) vertices.
  std::vector<Vector2> points;

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace rt
