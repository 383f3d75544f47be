/*
 * Places one small target around a probe and asks whether the probe finds it, with the line fan,
 * the circle and the box, and with the manual fan of a given reach. Target positions are offsets
 * from the probe, and the direction passed in picks the side. CheckTarget also leaves results in
 * the probe (dir, limitUp, the mirrored offsets and the check point), and the manual fan depends
 * on that last one, so the order of calls matters in several tests.
 */
#include <string>
#include <vector>

#include "game/archers/CheckTargetHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/RuntimeFixture.h"

namespace {

using Type = CheckTargetHelper::CheckTargetType;
constexpr int kTargetLayer = 8;
constexpr int kOtherLayer = 9;
// The probe stands away from the world's origin so a fan computed from (0, 0) would miss.
const rt::Vector2 kOrigin{1.0f, 2.0f};

class CheckTargetHelperTest : public testing_support::RuntimeFixture {
 protected:
  // Only the layer mask is set; the shape, reach and line count stay at their defaults, which the
  // first fan test pins down.
  CheckTargetHelperTest() {
    rt::GameObject& archer = Object("archer");
    archer.transform().SetPosition(rt::Vector3(kOrigin));
    probe = &archer.AddComponent<CheckTargetHelper>();
    probe->targetLayer = rt::LayerMask::Of(kTargetLayer);
    rt::GameObject& t = Object("target");
    // The line ends are one unit apart, and this box reaches just 0.05 to each side of its centre.
    t.layer = kTargetLayer;
    // Small enough to sit between two neighbouring lines of the default fan.
    t.AddComponent<rt::BoxCollider2D>().size = {0.1f, 0.1f};
    target = &t;
  }

  /// Puts the target at an offset from the probe.
  void TargetAt(rt::Vector2 offset) { target->transform().SetPosition(rt::Vector3(kOrigin + offset)); }

  CheckTargetHelper* probe = nullptr;
  rt::GameObject* target = nullptr;
};

TEST_F(CheckTargetHelperTest, DefaultFanEndsAtSixPointsFiveUnitsAheadTopToBottom) {
  struct Case {
    rt::Vector2 offset;
    int direction;
    bool found;
  };
  // A target at 5.5 has its near edge at 5.45, past the reach of 5, so it is missed although it
  // stands at the height of a line.
  const Case cases[] = {
      // The six end points, +2.5 down to -2.5.
      {{5.0f, 2.5f}, 1, true},
      {{5.0f, 1.5f}, 1, true},
      {{5.0f, 0.5f}, 1, true},
      {{5.0f, -0.5f}, 1, true},
      {{5.0f, -1.5f}, 1, true},
      {{5.0f, -2.5f}, 1, true},
      // Between the lines, past the top, beyond the reach.
      {{5.0f, 2.0f}, 1, false},
      {{5.0f, 0.0f}, 1, false},
      {{5.0f, -1.0f}, 1, false},
      {{5.0f, 3.0f}, 1, false},
      {{5.5f, 0.5f}, 1, false},
      // Only exactly +1 looks right; -1, 0 and 2 look left.
      {{-5.0f, 1.5f}, 1, false},
      {{-5.0f, 1.5f}, -1, true},
      {{-5.0f, -2.5f}, 0, true},
      {{-5.0f, 0.5f}, 2, true},
      {{5.0f, 1.5f}, -1, false},
  };
  for (const Case& c : cases) {
    TargetAt(c.offset);
    EXPECT_EQ(probe->CheckTarget(c.direction), c.found)
        << "target at (" << c.offset.x << ", " << c.offset.y << "), direction " << c.direction;
    // The direction is stored as given, 0 and 2 included, and not reduced to a side.
    EXPECT_EQ(probe->dir, c.direction);
  }
  probe->CheckTarget(1);
  // limitUp is a world position: from the probe at (1, 2) the top end is (6, 4.5) to the right and
  // (-4, 4.5) to the left.
  EXPECT_EQ(probe->limitUp, rt::Vector3(kOrigin.x + 5.0f, kOrigin.y + 2.5f, 0.0f));
  probe->CheckTarget(-1);
  EXPECT_EQ(probe->limitUp, rt::Vector3(kOrigin.x - 5.0f, kOrigin.y + 2.5f, 0.0f));
}

TEST_F(CheckTargetHelperTest, TargetOnAnotherLayerIsNeverReported) {
  // This spot lies on a line of the default fan, so for the fan the layer alone decides.
  TargetAt({5.0f, 0.5f});
  target->layer = kOtherLayer;
  for (Type type : {Type::LookAHead, Type::Circle, Type::Box}) {
    probe->checkTargetType = type;
    EXPECT_FALSE(probe->CheckTarget(1)) << static_cast<int>(type);
  }
}

TEST_F(CheckTargetHelperTest, CircleAndBoxOffsetsAreMirroredToTheFacingSideOnEveryTest) {
  struct Case {
    Type type;
    float radiusOrWidth;
  };
  for (const Case& c : {Case{Type::Circle, 0.5f}, Case{Type::Box, 1.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    probe->checkTargetType = c.type;
    probe->radius = c.radiusOrWidth;
    probe->size = {c.radiusOrWidth, c.radiusOrWidth};
    // A reference to the probe's own field, so the checks below read what CheckTarget wrote back.
    rt::Vector2& offset = c.type == Type::Circle ? probe->circleOffset : probe->boxOffset;
    // Configured for a left-facing object.
    offset = {-2.0f, 0.5f};
    TargetAt({2.0f, 0.5f});

    EXPECT_TRUE(probe->CheckTarget(1));
    EXPECT_EQ(offset, rt::Vector2(2.0f, 0.5f)) << "stored back, flipped to the right";
    // The side comes from the direction, not from flipping the last value: a second call with 1
    // keeps +2 and does not return to -2.
    EXPECT_TRUE(probe->CheckTarget(1)) << "stays mirrored";
    EXPECT_EQ(offset, rt::Vector2(2.0f, 0.5f));

    // The target is still on the right, so looking left must miss it while the offset moves to -2.
    EXPECT_FALSE(probe->CheckTarget(-1));
    EXPECT_EQ(offset, rt::Vector2(-2.0f, 0.5f));
    TargetAt({-2.0f, 0.5f});
    EXPECT_TRUE(probe->CheckTarget(-1));
  }
}

TEST_F(CheckTargetHelperTest, FanWithoutGapsCastsOneLineToItsCentreAndANegativeCountCastsNone) {
  // Zero gaps leave a single line, aimed at height 0, halfway between the ends at +2.5 and -2.5.
  probe->numberLineCheck = 0;
  TargetAt({5.0f, 0.0f});
  EXPECT_TRUE(probe->CheckTarget(1));
  TargetAt({5.0f, 2.5f});
  EXPECT_FALSE(probe->CheckTarget(1)) << "no line to the top end";
  // The top limit is still worked out, even though no line goes there.
  EXPECT_EQ(probe->limitUp, rt::Vector3(kOrigin.x + 5.0f, kOrigin.y + 2.5f, 0.0f));
  TargetAt({5.0f, 0.0f});
  // Works without setting checkPoint here because the CheckTarget calls above have set it.
  EXPECT_TRUE(probe->CheckTargetManual(1, 5.0f));

  probe->numberLineCheck = -1;
  EXPECT_FALSE(probe->CheckTarget(1));
  EXPECT_FALSE(probe->CheckTargetManual(1, 5.0f));
}

TEST_F(CheckTargetHelperTest, ManualFanReachesTheCustomDistanceWhateverTheType) {
  // A type other than the fan, to show that the manual test casts its lines regardless.
  probe->checkTargetType = Type::Circle;
  // Set by hand, as no CheckTarget call comes first to do it.
  probe->checkPoint = &probe->transform();
  TargetAt({8.0f, 0.5f});
  EXPECT_TRUE(probe->CheckTargetManual(1, 8.0f));
  // The target's near edge is at 7.95, so a reach of 5 stops short.
  EXPECT_FALSE(probe->CheckTargetManual(1, 5.0f));
  EXPECT_FALSE(probe->CheckTargetManual(-1, 8.0f));
  EXPECT_EQ(probe->dir, -1);
}

TEST_F(CheckTargetHelperTest, ManualFanWithoutCheckPointFindsNothingAndSaysSoOnce) {
  TargetAt({5.0f, 0.5f});
  const std::string message = "CheckTargetHelper: CheckTargetManual on 'archer' has no checkPoint; it finds nothing";
  EXPECT_FALSE(probe->CheckTargetManual(1, 5.0f));
  EXPECT_FALSE(probe->CheckTargetManual(1, 5.0f));
  // Two failed calls, one log entry. The text compared includes the object's name.
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, message), 1);
  // An ordinary test sets the check point, and the manual fan works from then on.
  EXPECT_TRUE(probe->CheckTarget(1));
  EXPECT_TRUE(probe->CheckTargetManual(1, 5.0f));
}

}  // namespace
