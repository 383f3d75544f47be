#include "platform/physics/PolygonCollider2D.h"

namespace rt {

void PolygonCollider2D::Describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Polygon;
  out.points.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) out.points[i] = points[i] + offset;
}

}  // namespace rt
