/*
 * Describes the circle and clears `points`, so a reused shape keeps no old vertices.
 */
#include "platform/physics/CircleCollider2D.h"

namespace rt {

void CircleCollider2D::Describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Circle;
  out.center = offset;
  out.radius = radius;
  out.points.clear();
}

}  // namespace rt
