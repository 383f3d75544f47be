#include "platform/physics/BoxCollider2D.h"

namespace rt {

void BoxCollider2D::Describe(ColliderShape& out) const {
  Vector2 h = size * 0.5f;
  out.kind = ColliderShape::Kind::Polygon;
  out.points.assign({offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y}, offset + Vector2{h.x, h.y},
                     offset + Vector2{-h.x, h.y}});
}

}  // namespace rt
