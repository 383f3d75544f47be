#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace rt {

/// An open chain of segments through `points` (plus `offset`), solid from both sides. It
/// has no inside: rays and casts meet its segments, point tests never contain a point.
/// Segments shorter than 0.005 units are left out.
class EdgeCollider2D : public Collider2D {
 public:
  ColliderField<std::vector<Vector2>> points{*this, {{-0.5f, 0.0f}, {0.5f, 0.0f}}};

  void Describe(ColliderShape& out) const override;
};

}  // namespace rt
