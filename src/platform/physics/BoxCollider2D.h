#pragma once

#include "platform/physics/Collider2D.h"

namespace rt {

/// A rectangle of `size` centred on `offset` in the object's local space.
class BoxCollider2D : public Collider2D {
 public:
  ColliderField<Vector2> size{*this, {1.0f, 1.0f}};

  void Describe(ColliderShape& out) const override;
};

}  // namespace rt
