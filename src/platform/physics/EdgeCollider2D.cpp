#include "platform/physics/EdgeCollider2D.h"

namespace rt {

void EdgeCollider2D::Describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Chain;
  out.points.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) out.points[i] = points[i] + offset;
}

}  // namespace rt
