#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace rt {

/// A closed polygon through `points` (plus `offset`), in either winding. Concave polygons
/// are allowed: the world splits them into triangles. A polygon whose edges cross itself
/// is replaced by its convex hull, and one without area takes part in nothing; both log a
/// warning naming the object.
class PolygonCollider2D : public Collider2D {
 public:
  ColliderField<std::vector<Vector2>> points{*this, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

  void Describe(ColliderShape& out) const override;
};

}  // namespace rt
