/*
 * Moves a one-unit box with Controller2D::Move against flat ground, ramps, a vertical wall and a
 * tagged platform, and compares where it ends and what its collisions record holds with values
 * worked out from the geometry. A test lays the ground first, then places a Walker and calls Move
 * once per step. Ground and walkers sit on different layers and the mask names the ground alone,
 * so walkers do not block one another. Rays start one skin width inside the box edges, which is
 * where the odd offsets come from.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/physics/Controller2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/RuntimeFixture.h"

namespace {

constexpr int kGroundLayer = 8;
constexpr int kWalkerLayer = 9;
constexpr float kSkin = RaycastController::skinWidth;

class Controller2DTest : public testing_support::RuntimeFixture {
 protected:
  /// A 1 x 1 walker whose bottom edge is at `bottom`, centred on `x`.
  Controller2D& Walker(float x, float bottom) {
    rt::GameObject& o = Object("walker");
    o.layer = kWalkerLayer;
    o.transform().SetPosition({x, bottom + 0.5f, 0.0f});
    o.AddComponent<rt::BoxCollider2D>();
    Controller2D& c = o.AddComponent<Controller2D>();
    c.collisionMask = rt::LayerMask::Of(kGroundLayer);
    return c;
  }

  /// Flat ground with its top at y = 0, from x -10 to 10.
  rt::GameObject& Floor() {
    rt::GameObject& g = Object("floor");
    g.layer = kGroundLayer;
    g.transform().SetPosition({0.0f, -0.5f, 0.0f});
    g.AddComponent<rt::BoxCollider2D>().size = {20.0f, 1.0f};
    return g;
  }

  /// Ground at y = 0 up to x = 0, then a face rising at `degrees` to a height of 3.
  void Ramp(float degrees) {
    rt::GameObject& g = Object("ramp");
    g.layer = kGroundLayer;
    // The face is 3 high, so its run is 3 / tan(angle): 3 at 45 degrees, about 0.53 at 80. The
    // tangent has no finite value at 90, so the run is set to exactly 0 there.
    const float run = degrees >= 90.0f ? 0.0f : 3.0f / std::tan(degrees * rt::Mathf::Deg2Rad);
    g.AddComponent<rt::PolygonCollider2D>().points = {{-10.0f, -1.0f}, {10.0f, -1.0f}, {10.0f, 3.0f},
                                                      {run, 3.0f},     {0.0f, 0.0f},   {-10.0f, 0.0f}};
  }

  static rt::Vector2 Pos(const Controller2D& c) { return c.transform().position().xy(); }
};

TEST_F(Controller2DTest, LandsOnFlatGroundAndRecordsWhatItTouched) {
  rt::GameObject& floor = Floor();
  Controller2D& c = Walker(0.0f, 0.1f);
  // The gap under the box is 0.1 and the move asks for 0.5 down, so the last 0.4 is cut off while
  // the 0.2 sideways is kept whole.
  c.Move({0.2f, -0.5f, 0.0f}, {}, false);
  EXPECT_NEAR(Pos(c).x, 0.2f, 1e-5f);
  EXPECT_NEAR(Pos(c).y, 0.5f, 1e-4f) << "the bottom edge comes to rest on the ground";
  EXPECT_TRUE(c.collisions.below);
  EXPECT_FALSE(c.collisions.above || c.collisions.left || c.collisions.right);
  EXPECT_EQ(c.collisions.hitBelowObj.Get(), &floor);
  EXPECT_EQ(c.collisions.faceDir, 1);
  EXPECT_TRUE(c.collisions.isGrounedAhead);
  EXPECT_EQ(c.collisions.velocityOld, rt::Vector3(0.2f, -0.5f, 0.0f));

  // Standing, the record is cleared and the facing kept from the last horizontal move.
  c.Move({-0.1f, 0.0f, 0.0f}, {}, false);
  c.Move({0.0f, 0.0f, 0.0f}, {}, false);
  EXPECT_FALSE(c.collisions.below);
  EXPECT_EQ(c.collisions.faceDir, -1);
  c.Move({0.0f, 0.0f, 0.0f}, true, false, true);
  EXPECT_TRUE(c.collisions.below) << "standing on a platform counts as ground";
}

TEST_F(Controller2DTest, ClimbsA45DegreeSlopeBeyondItsFoot) {
  Ramp(45.0f);
  // The leading ray starts 0.115 before the foot of the slope.
  Controller2D& c = Walker(-0.6f, 0.0f);
  // Of the 0.3 asked for, 0.115 is walked level up to the foot and 0.185 along the slope. At 45
  // degrees sine and cosine agree, so c45 serves both axes: about 0.131 across and 0.131 up.
  c.Move({0.3f, -0.01f, 0.0f}, {}, false);
  const float beyond = 0.3f - 0.115f;
  const float c45 = std::cos(45.0f * rt::Mathf::Deg2Rad);
  EXPECT_NEAR(Pos(c).x, -0.6f + 0.115f + beyond * c45, 1e-4f);
  EXPECT_NEAR(Pos(c).y, 0.5f + beyond * c45, 1e-4f);
  EXPECT_TRUE(c.collisions.climbingSlope);
  EXPECT_TRUE(c.collisions.below);
  EXPECT_NEAR(c.collisions.slopeAngle, 45.0f, 1e-3f);
  EXPECT_FALSE(c.collisions.right);
}

TEST_F(Controller2DTest, DescendingASlopeKeepsBelowEveryMove) {
  Ramp(45.0f);
  // On the slope: the right bottom corner 0.015 above the surface, walking down to the left.
  Controller2D& c = Walker(2.0f, 2.5f);
  // Twelve steps of 0.1 take the right edge from 2.5 to no lower than 1.3, so it is still over the
  // slope in the last one.
  for (int frame = 0; frame < 12; ++frame) {
    c.Move({-0.1f, -0.02f, 0.0f}, {}, false);
    ASSERT_TRUE(c.collisions.below) << "frame " << frame;
    EXPECT_TRUE(c.collisions.descendingSlope) << "frame " << frame;
    const rt::Vector2 p = Pos(c);
    // The right ray origin (inset by the skin) above the surface under it.
    const float gap = (p.y - 0.5f + kSkin) - (p.x + 0.5f - kSkin);
    EXPECT_GE(gap, -1e-4f) << "frame " << frame;
    EXPECT_LT(gap, 0.1f) << "frame " << frame;
  }
}

TEST_F(Controller2DTest, SteepFacesAreWallsAndOnlyNearVerticalOnesCountAsWall) {
  struct Case {
    float degrees;
    float maxClimb;
    bool climbs;
    bool isWall;
  };
  // The limit is inclusive: 80 degrees with a limit of 80 is climbed, 81 is not. A refused face is
  // not yet a wall: 81 and 85 block the walker but leave isWall false.
  const Case cases[] = {
      {45.0f, 80.0f, true, false},  {80.0f, 80.0f, true, false}, {81.0f, 80.0f, false, false},
      {85.0f, 80.0f, false, false}, {90.0f, 80.0f, false, true},
      // A climb limit of 90 or more would walk up walls; it is held below 90.
      {90.0f, 90.0f, false, true},  {90.0f, 120.0f, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.degrees << " degrees, max climb " << k.maxClimb);
    // Each row needs a world without the earlier ramps. The reset comes first because a direct
    // assignment would build the new runtime while the old one still lives, and the new one must
    // be given the input source again.
    runtime.reset();
    runtime = std::make_unique<rt::Runtime>();
    runtime->SetInputSource(&input);
    Ramp(k.degrees);
    Controller2D& c = Walker(-0.6f, 0.0f);
    c.maxClimbAngle = k.maxClimb;
    c.Move({0.3f, -0.01f, 0.0f}, {}, false);
    EXPECT_EQ(c.collisions.climbingSlope, k.climbs);
    EXPECT_EQ(c.collisions.right, !k.climbs);
    EXPECT_EQ(c.isWall, k.isWall);
    if (!k.climbs) {
      // The right edge stops where the face is at the height of the lowest ray.
      const float faceAtRay = kSkin / std::tan(std::min(k.degrees, 89.999f) * rt::Mathf::Deg2Rad);
      // The lowest ray runs 0.015 above the floor, where a leaning face is already a little past
      // its foot: about 0.0024 at 81 degrees. Capping the angle at 89.999 keeps the tangent finite
      // for a vertical face.
      EXPECT_NEAR(Pos(c).x + 0.5f, faceAtRay, 1e-4f) << "stops at the face";
      EXPECT_NEAR(Pos(c).y, 0.5f, 1e-4f) << "the floor under it holds it";
    }
  }
}

TEST_F(Controller2DTest, StandingStillClosesUpToAWallJustAhead) {
  Ramp(90.0f);
  Controller2D& c = Walker(-0.54f, 0.0f);  // the ray starts 0.055 before the wall
  // No movement is asked for, yet the box shifts right by 0.055 - 0.015 = 0.04, which brings its
  // edge to the wall at x = 0.
  c.Move({0.0f, 0.0f, 0.0f}, {}, false);
  EXPECT_TRUE(c.collisions.right);
  EXPECT_NEAR(Pos(c).x, -0.54f + 0.055f - kSkin, 1e-4f);
}

TEST_F(Controller2DTest, OneWayPlatformIsPassedFromBelowAndDroppedThroughForAFifthOfASecond) {
  rt::GameObject& p = Object("platform");
  p.layer = kGroundLayer;
  p.tag = "Through";
  p.transform().SetPosition({0.0f, 2.1f, 0.0f});  // from y 2.0 to 2.2
  p.AddComponent<rt::BoxCollider2D>().size = {6.0f, 0.2f};

  Controller2D& below = Walker(0.0f, 1.0f);  // top edge at 2.0
  below.Move({0.0f, 0.5f, 0.0f}, {}, false);
  EXPECT_NEAR(Pos(below).y, 2.0f, 1e-5f) << "moves up through the platform unchanged";
  EXPECT_FALSE(below.collisions.above);

  Controller2D& lands = Walker(2.0f, 2.3f);
  lands.Move({0.0f, -0.5f, 0.0f}, false, false, true);
  EXPECT_TRUE(lands.collisions.below) << "combatants land on it from above";
  EXPECT_NEAR(Pos(lands).y - 0.5f, 2.2f, 1e-4f);

  Controller2D& drops = Walker(-2.0f, 2.3f);
  // The downward input in the second argument starts the drop: the bottom edge goes from 2.3 to
  // 2.1, inside the platform, without being held. The next move, without input, takes it on to
  // 1.9.
  drops.Move({0.0f, -0.2f, 0.0f}, {0.0f, -1.0f}, false);
  EXPECT_FALSE(drops.collisions.below);
  EXPECT_TRUE(drops.collisions.fallingThroughPlatform);
  Seconds(0.1f);
  drops.Move({0.0f, -0.2f, 0.0f}, {}, false);
  EXPECT_FALSE(drops.collisions.below) << "still dropping within 0.2 s";
  EXPECT_NEAR(Pos(drops).y - 0.5f, 1.9f, 1e-4f);
  // 0.25 s have now passed, so the flag ends by time alone, with no further Move.
  Seconds(0.15f);
  EXPECT_FALSE(drops.collisions.fallingThroughPlatform);
}

TEST_F(Controller2DTest, WithoutABoxColliderLogsOneErrorAndMovesUnchanged) {
  Floor();
  rt::GameObject& o = Object("bare");
  o.layer = kWalkerLayer;
  o.transform().SetPosition({0.0f, 0.5f, 0.0f});
  Controller2D& c = o.AddComponent<Controller2D>();
  c.collisionMask = rt::LayerMask::Of(kGroundLayer);
  c.Move({0.5f, -2.0f, 0.0f}, {}, false);
  // Two moves of (0.5, -2) from (0, 0.5) end at (1, -3.5), straight through the floor, and the
  // second must not log again.
  c.Move({0.5f, -2.0f, 0.0f}, {}, false);
  EXPECT_EQ(Pos(c), rt::Vector2(1.0f, -3.5f));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 1);
}

TEST_F(Controller2DTest, RayCountsBelowTwoBehaveAsTwo) {
  Floor();
  Controller2D& c = Walker(0.0f, 0.1f);
  c.horizontalRayCount = 0;
  c.verticalRayCount = 1;
  // Move raises both counts in place. Two vertical rays leave one gap, as wide as the box less a
  // skin on both sides: 1 - 0.03 = 0.97.
  c.Move({0.0f, -0.5f, 0.0f}, {}, false);
  EXPECT_EQ(c.horizontalRayCount, 2);
  EXPECT_EQ(c.verticalRayCount, 2);
  EXPECT_NEAR(c.verticalRaySpacing, 1.0f - 2.0f * kSkin, 1e-6f);
  EXPECT_TRUE(c.collisions.below);
}

}  // namespace
