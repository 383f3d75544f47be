#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace rt {

/// Exact geometric tests of one fixture against a point, a ray, a moving or a resting
/// shape. Internal to the physics world. Box2D keeps a thin skin around polygons for
/// stable contacts; these tests leave it out, so queries meet the outline colliders
/// describe.
class ShapeTests {
 public:
  /// Gap below which two outlines count as touching.
  static constexpr float kTouch = 1e-5f;

  /// The part [enter, exit] of the ray from `o` along `d` that lies in the box (enter is 0
  /// when it starts inside); false when it misses the box.
  static bool RayThroughBox(const b2AABB& box, b2Vec2 o, b2Vec2 d, float& enter, float& exit);
  /// The fixture's outline without the skin.
  static void ExactProxy(const b2Fixture& fixture, b2DistanceProxy& out);
  /// The point lies inside or on the outline (never for edges).
  static bool Contains(const b2Fixture& fixture, b2Vec2 point);
  /// A ray from `origin` along the unit `direction` up to `maxDistance` (may be infinite)
  /// that starts outside: the distance to the outline and the outward normal there.
  static bool Ray(const b2Fixture& fixture, b2Vec2 origin, b2Vec2 direction, float maxDistance, float& distance,
                  b2Vec2& normal);
  /// The gap between the fixture and `shape` placed at `xf` (0 when they overlap), and the
  /// fixture's point nearest to the shape.
  static float Gap(const b2Fixture& fixture, const b2DistanceProxy& shape, const b2Transform& xf, b2Vec2& nearest);
  /// `shape` moving from `start` along the unit `direction` for up to `maxDistance` (may be
  /// infinite), starting apart from the fixture: the travelled distance, the contact point
  /// on the fixture and the fixture's outward normal there.
  static bool Sweep(const b2Fixture& fixture, const b2DistanceProxy& shape, const b2Transform& start,
                    b2Vec2 direction, float maxDistance, float& distance, b2Vec2& point, b2Vec2& normal);
  /// The two fixtures overlap or touch.
  static bool Overlap(const b2Fixture& a, const b2Fixture& b);
};

}  // namespace rt
