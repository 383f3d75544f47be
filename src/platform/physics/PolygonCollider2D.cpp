/*
 * Describes the collider as a polygon, replacing whatever points `out` held with its own, each
 * shifted by `offset`.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace rt {

void PolygonCollider2D::Describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Polygon;
  const std::vector<Vector2>& from = points;
  const Vector2 o = offset;
  out.points.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) out.points[i] = from[i] + o;
}

}  // namespace rt
