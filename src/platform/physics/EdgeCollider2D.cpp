/*
 * Copies the collider's points, each shifted by its offset, into the caller's shape as a chain.
 */
#include "platform/physics/EdgeCollider2D.h"

namespace rt {

void EdgeCollider2D::Describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Chain;
  const std::vector<Vector2>& from = points;
  const Vector2 o = offset;
  out.points.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) out.points[i] = from[i] + o;
}

}  // namespace rt
