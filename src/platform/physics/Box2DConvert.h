#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "platform/core/Vector2.h"
#include "platform/physics/RigidbodyType2D.h"

namespace rt {

class Collider2D;

/// Conversions between the runtime's types and Box2D's. Internal to the physics world.
struct Box2DConvert {
  static b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
  static Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
  static b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
      case RigidbodyType2D::Dynamic: return b2_dynamicBody;
      case RigidbodyType2D::Kinematic: return b2_kinematicBody;
      case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
  }
  /// The collider a fixture was made for (set by FixtureBuilder).
  static Collider2D* Owner(const b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
  }
};

}  // namespace rt
