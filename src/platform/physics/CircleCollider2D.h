#pragma once

#include "platform/physics/Collider2D.h"

namespace rt {

/// A circle of `radius` centred on `offset`. Under a non-uniform scale the radius grows by
/// the larger of the two axis scales, so the circle stays a circle.
class CircleCollider2D : public Collider2D {
 public:
  ColliderField<float> radius{*this, 0.5f};

  void Describe(ColliderShape& out) const override;
};

}  // namespace rt
