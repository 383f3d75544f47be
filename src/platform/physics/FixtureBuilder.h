#pragma once

#include <vector>

#include "platform/physics/Affine2.h"
#include "platform/physics/ColliderShape.h"

class b2Body;
class b2Fixture;

namespace rt {

class Collider2D;

/// Turns a collider outline into Box2D fixtures on a body. Internal to the physics world.
class FixtureBuilder {
 public:
  enum class Result { Built, BuiltFromHull, Nothing };

  /// Creates on `body` the fixtures of `shape` mapped by `toBody` (collider space to body
  /// space) and appends them to `out`. Concave polygons become triangles, convex ones with
  /// more than eight corners are split in fans, self-crossing ones give their convex hull;
  /// edges and corners closer than 0.005 are merged, slivers left out.
  static Result Build(b2Body& body, const ColliderShape& shape, const Affine2& toBody, bool sensor, Collider2D& owner,
                      std::vector<b2Fixture*>& out);
  /// Makes a fixture a trigger (a sensor) or a solid one. Triggers make no Box2D contacts at
  /// all: the world finds their overlaps itself, so Box2D pairing them with anything (with
  /// each other above all: arrows in flight) would be work for nothing.
  static void SetTrigger(b2Fixture& fixture, bool trigger);
};

}  // namespace rt
