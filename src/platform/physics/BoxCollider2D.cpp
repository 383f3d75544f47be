/*
 * Lists the corners from (-h, -h) around: size {2, 1} at offset {3, 0} spans {2, -0.5} to {4,
 * 0.5}.
 */
#include "platform/physics/BoxCollider2D.h"

namespace rt {

void BoxCollider2D::Describe(ColliderShape& out) const {
  const Vector2 h = *size * 0.5f;
  const Vector2 o = offset;
  out.kind = ColliderShape::Kind::Polygon;
  out.points.assign({o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}});
}

}  // namespace rt
