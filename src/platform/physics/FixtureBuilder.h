#pragma once

#include <cstdint>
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
  /// What a collider's fixtures are to Box2D: a sensor (a trigger) or solid, and their
  /// category and mask bits. Triggers make no Box2D contacts at all (an empty mask): the
  /// world finds their overlaps itself, so Box2D pairing them with anything (with each other
  /// above all: arrows in flight) would be work for nothing.
  struct Filter {
    bool sensor = false;
    uint16_t category = 1;
    uint16_t mask = 0xFFFF;
    bool operator==(const Filter&) const = default;
  };

  /// Creates on `body` the fixtures of `shape` mapped by `toBody` (collider space to body
  /// space) and appends them to `out`. Concave polygons become triangles, convex ones with
  /// more than eight corners are split in fans, self-crossing ones give their convex hull;
  /// edges and corners closer than 0.005 are merged, slivers left out.
  static Result Build(b2Body& body, const ColliderShape& shape, const Affine2& toBody, const Filter& filter,
                      Collider2D& owner, std::vector<b2Fixture*>& out);
  /// Gives a built fixture another filter (Box2D looks at its pairs again at the next step).
  static void SetFilter(b2Fixture& fixture, const Filter& filter);
};

}  // namespace rt
