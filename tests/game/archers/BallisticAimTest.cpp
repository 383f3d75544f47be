/*
 * Checks the choice of a launch angle for an arc that should pass near an aim point. The search
 * starts on the line of sight and turns the angle step by step until an arc comes no closer than
 * the one before. The plain search below does the same without limits and serves as the measure
 * for Solve, both in fixed shots and in random ones. Arcs that never come down are tested apart,
 * since the plain search would not end on them.
 */
#include <cmath>
#include <random>
#include <vector>

#include "game/archers/BallisticAim.h"
#include "gtest/gtest.h"

namespace {

/// The search as the archers have always run it: no bound on samples or angles. Only for
/// settings under which every arc falls.
float UnboundedAngle(const BallisticAim::Shot& s) {
  const rt::Vector2 P = s.launch;
  const rt::Vector2 T = s.aim;
  float theta = BallisticAim::ToAngle(T - P);
  // Larger than any distance here, so the first arc always counts as an improvement.
  float previousClosest = 2147483648.0f;
  while (true) {
    const rt::Vector2 v = BallisticAim::ToVector(theta) * s.force;
    float closest = 2147483648.0f;
    rt::Vector2 Q = P;
    for (int k = 0;; ++k) {
      // The time is worked out from k and not added up, so rounding errors don't build up along
      // the arc.
      const float tau = s.physicsStep * s.stepCheck * static_cast<float>(k);
      const rt::Vector2 sample{P.x + v.x * tau, P.y + v.y * tau + 0.5f * s.gravityY * s.gravityScale * tau * tau};
      const float d = rt::Vector2::Distance(sample, T);
      if (d < closest) closest = d;
      // The arc is followed until it is both falling and below the target, since it can't come
      // closer from there. Without a fall this loop has no end.
      if (sample.y < Q.y && sample.y < T.y) break;
      Q = sample;
    }
    // An equal distance ends the search too. The angle returned is the one that failed to improve,
    // not the best one before it.
    if (!(closest < previousClosest)) return theta;
    // Both directions turn toward straight up: raising the angle for a target on the right,
    // lowering it for one on the left.
    theta += s.targetRight ? s.stepAngle : -s.stepAngle;
    previousClosest = closest;
  }
}

TEST(BallisticAimTest, SearchStopsOneStepPastTheBestAngle) {
  struct Case {
    // The closest distance reached at each angle in turn, then the angle at which the search must
    // stop.
    std::vector<float> closest;
    float expected;
  };
  const Case cases[] = {
      {{3.0f, 1.2f, 0.4f, 0.9f, 0.1f}, 3.0f},  // better until the fourth angle
      {{1.0f, 1.0f, 0.1f}, 1.0f},              // the first raise is no better
      {{1.0f, 2.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    size_t asked = 0;
    bool ended = false;
    // Starting at 0 in steps of 1, the angle equals the index into `closest`. In the first row
    // 3.0, 1.2 and 0.4 improve and 0.9 doesn't, so the search stops at angle 3 after four
    // questions and never sees the 0.1.
    const float angle = BallisticAim::SearchAngles(
        0.0f, 1.0f, 100, [&](float) { return c.closest[asked++]; }, ended);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(angle, c.expected);
    EXPECT_EQ(asked, static_cast<size_t>(c.expected) + 1);
  }
}

TEST(BallisticAimTest, TargetOnTheLeftIsAimedByLoweringTheAngleTowardUp) {
  BallisticAim::Shot shot;
  shot.launch = {0.0f, 2.0f};
  shot.aim = {-12.0f, 0.0f};
  shot.targetRight = false;
  const BallisticAim::Result result = BallisticAim::Solve(shot);
  // atan2 reads a point below on the left as about -170 degrees; the arc is the same.
  const float lineOfSight = BallisticAim::ToAngle(shot.aim - shot.launch) + 360.0f;
  const float angle = result.angle + 360.0f;
  EXPECT_TRUE(result.bounded);
  EXPECT_LT(angle, lineOfSight);
  EXPECT_GT(angle, 90.0f);
  EXPECT_GT(result.angles, 5) << "raised several times before the arc reached the aim point";
  EXPECT_FLOAT_EQ(result.angle, UnboundedAngle(shot));
}

TEST(BallisticAimTest, BoundedSearchChoosesTheUnboundedAngleEveryTime) {
  // The fixed seed gives the same 2000 shots in each run, so a failing case number can be found
  // again.
  std::mt19937 random(20261224);
  std::uniform_real_distribution<float> x(-30.0f, 30.0f);
  std::uniform_real_distribution<float> y(-5.0f, 8.0f);
  std::uniform_real_distribution<float> force(8.0f, 30.0f);
  // Scale and sampling step stay well above zero, so each arc comes down and the plain search
  // ends.
  std::uniform_real_distribution<float> gravityScale(0.5f, 5.0f);
  std::uniform_real_distribution<float> stepCheck(0.05f, 0.5f);
  std::uniform_real_distribution<float> stepAngle(0.25f, 3.0f);
  for (int i = 0; i < 2000; ++i) {
    BallisticAim::Shot shot;
    shot.launch = {x(random), y(random)};
    shot.aim = {x(random), y(random)};
    shot.targetRight = shot.aim.x > shot.launch.x;
    shot.force = force(random);
    shot.gravityScale = gravityScale(random);
    shot.stepCheck = stepCheck(random);
    shot.stepAngle = stepAngle(random);
    const BallisticAim::Result result = BallisticAim::Solve(shot);
    ASSERT_TRUE(result.bounded) << "case " << i;
    // Compared exactly, with no tolerance: a limit may stop an endless search but must not change
    // a result that can be reached.
    ASSERT_EQ(result.angle, UnboundedAngle(shot)) << "case " << i << ": from (" << shot.launch.x << ", "
                                                  << shot.launch.y << ") to (" << shot.aim.x << ", " << shot.aim.y
                                                  << ")";
  }
}

TEST(BallisticAimTest, ArcsThatNeverFallEndInTheLineOfSight) {
  struct Case {
    const char* why;
    float gravityY;
    float gravityScale;
    float stepCheck;
    float physicsStep;
    float force;
    rt::Vector2 aim;
  };
  // Each row spoils one thing in an otherwise ordinary shot. The aim is level with the launch, so
  // the line of sight they must fall back to is 0 degrees.
  const Case cases[] = {
      {"no gravity", 0.0f, 3.5f, 0.1f, 0.02f, 20.0f, {10.0f, 0.0f}},
      {"upward gravity", 9.81f, 3.5f, 0.1f, 0.02f, 20.0f, {10.0f, 0.0f}},
      {"negative gravity scale", -9.81f, -1.0f, 0.1f, 0.02f, 20.0f, {10.0f, 0.0f}},
      {"no sampling step", -9.81f, 3.5f, 0.0f, 0.02f, 20.0f, {10.0f, 0.0f}},
      {"no physics step", -9.81f, 3.5f, 0.1f, 0.0f, 20.0f, {10.0f, 0.0f}},
      {"no launch speed", -9.81f, 3.5f, 0.1f, 0.02f, 0.0f, {10.0f, 0.0f}},
      {"a sampling step too fine to finish", -9.81f, 3.5f, 1e-6f, 0.02f, 20.0f, {10.0f, 0.0f}},
      {"not a number", NAN, 3.5f, 0.1f, 0.02f, 20.0f, {10.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BallisticAim::Shot shot;
    shot.aim = c.aim;
    shot.gravityY = c.gravityY;
    shot.gravityScale = c.gravityScale;
    shot.stepCheck = c.stepCheck;
    shot.physicsStep = c.physicsStep;
    shot.force = c.force;
    const BallisticAim::Result result = BallisticAim::Solve(shot);
    // Tells the caller that the angle is a fallback and not the outcome of a finished search.
    EXPECT_FALSE(result.bounded);
    EXPECT_FLOAT_EQ(result.angle, 0.0f);
  }
  // A target straight above, a zero angle step: the search still ends by itself.
  for (float stepAngle : {1.0f, 0.0f}) {
    BallisticAim::Shot shot;
    shot.aim = {0.0f, 3.0f};
    shot.targetRight = false;
    shot.stepAngle = stepAngle;
    const BallisticAim::Result result = BallisticAim::Solve(shot);
    EXPECT_TRUE(result.bounded);
    EXPECT_FLOAT_EQ(result.angle, UnboundedAngle(shot));
  }
}

}  // namespace
