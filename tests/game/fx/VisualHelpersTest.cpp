/*
 * Tests four small visual components by building each on a bare object, running a set number of
 * frames or seconds, and reading back the resulting state. Two of them switch their object off,
 * one when a clip's time is up and one when its particles are gone. The other two turn an object
 * step by step and shape an edge collider along a curve. Expected times rest on the headless frame
 * of 1/60 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/fx/AnimDisableAuto.h"
#include "game/fx/AutoDisableParticleSystemHelper.h"
#include "game/fx/BezierCollider2D.h"
#include "game/fx/ParticleSystem.h"
#include "game/fx/RotateAround.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/EdgeCollider2D.h"
#include "support/RuntimeFixture.h"

namespace {

using VisualHelpersTest = testing_support::RuntimeFixture;

// The clip's name is the caller's choice, so a test can also build a controller that lacks the
// clip the component looks for.
std::shared_ptr<const rt::AnimatorController> ControllerWithClip(const char* clip, float length) {
  auto controller = std::make_shared<rt::AnimatorController>("effect");
  controller->AddClip({.name = clip, .length = length});
  controller->AddState({.name = "Play", .clip = clip});
  return controller;
}

TEST_F(VisualHelpersTest, AnimDisableAutoLivesAsLongAsItsClipWithARandomSizeAndLook) {
  struct Case {
    const char* clipOfController;
    int framesShown;  // a clip the controller lacks: gone in the first frame
  };
  // The clip lasts 0.5 s: 30 headless frames, the last of which ends it.
  for (const Case c : {Case{"clipTrigger", 29}, Case{"otherClip", 0}}) {
    SCOPED_TRACE(c.clipOfController);
    // The sprite fields are set after AddComponent, so construction is held open until they are
    // filled. Size and sprite are then checked right after EndConstruction, with no frame in
    // between.
    runtime->BeginConstruction();
    rt::GameObject& effect = Object("Effect");
    // Both 2s lie outside the expected range of 0.5 to 1, so x and y pass only if the component
    // has really resized the object.
    effect.transform().SetLocalScale({2, 2, 7});
    effect.AddComponent<rt::Animator>(ControllerWithClip(c.clipOfController, 0.5f));
    auto& renderer = effect.AddComponent<rt::SpriteRenderer>();
    auto& auto_ = effect.AddComponent<AnimDisableAuto>();
    auto_.SpriteRandom = &renderer;
    auto_.RandomSprite = {std::make_shared<rt::Sprite>(rt::Sprite{.name = "a"}),
                          std::make_shared<rt::Sprite>(rt::Sprite{.name = "b"})};
    runtime->EndConstruction();

    const rt::Vector3 scale = effect.transform().localScale();
    EXPECT_GE(scale.x, 0.5f);
    EXPECT_LE(scale.x, 1.0f);
    EXPECT_GE(scale.y, 0.5f);
    EXPECT_LE(scale.y, 1.0f);
    EXPECT_EQ(scale.z, 7.0f) << "z keeps the size taken on creation";
    ASSERT_TRUE(renderer.sprite);
    EXPECT_TRUE(renderer.sprite->name == "a" || renderer.sprite->name == "b");

    Frames(c.framesShown);
    EXPECT_TRUE(effect.activeSelf());
    Frames(1);
    EXPECT_FALSE(effect.activeSelf());
  }
}

TEST_F(VisualHelpersTest, ParticleEffectEndsAtTheFirstCheckAfterItsParticlesAreGone) {
  // Emits for 0.6 s, particles live 0.3 s: the last one goes at 0.9 s, the check at 1.0 s
  // sees it (the one at 0.5 s does not).
  rt::GameObject& effect = Object("Effect");
  // The particle system sits on a child while the helper is on the parent, so the helper has to
  // find it below itself and switch off the whole effect.
  rt::GameObject& sparks = runtime->CreateObject("Sparks", &effect.transform());
  auto& system = sparks.AddComponent<ParticleSystem>();
  system.duration = 0.6f;
  system.startLifetime = 0.3f;
  effect.AddComponent<AutoDisableParticleSystemHelper>();
  Seconds(0.95f);
  EXPECT_TRUE(effect.activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(effect.activeSelf());

  // A looping emitter keeps it until it is stopped.
  system.looping = true;
  effect.SetActive(true);
  Seconds(3.0f);
  EXPECT_TRUE(effect.activeSelf());
  // Stopped 3.0 s after reactivation, the last particles are gone by 3.3 s, and the check at 3.5 s
  // falls within the 0.55 s waited.
  system.Stop();
  Seconds(0.55f);
  EXPECT_FALSE(effect.activeSelf());
}

// The step is per frame, not per second. With speed -2, CClk adds 2 degrees a frame, so three
// frames give 6. Clk then takes 2 away each frame: 6 - 8 = -2, which reads back as 358.
TEST_F(VisualHelpersTest, RotateAroundStepsPerFrameAndHaltsOnTheStopSignal) {
  auto& spin = Object("Spinner").AddComponent<RotateAround>();
  spin.rotateType = RotateAround::Type::CClk;
  spin.speed = -2.0f;
  Frames(3);
  EXPECT_NEAR(spin.transform().eulerAngles().z, 6.0f, 1e-3f);
  spin.rotateType = RotateAround::Type::Clk;
  Frames(4);
  EXPECT_NEAR(spin.transform().eulerAngles().z, 358.0f, 1e-3f);

  spin.IOnStopMovingOn();
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Info, "IOnStopMovingOn"), 1);
  Frames(5);
  EXPECT_NEAR(spin.transform().eulerAngles().z, 358.0f, 1e-3f);
  // Turning resumes from the held angle, 358 - 2 = 356, so the five halted frames are not made up.
  spin.IOnStopMovingOff();
  Frames(1);
  EXPECT_NEAR(spin.transform().eulerAngles().z, 356.0f, 1e-3f);
}

TEST_F(VisualHelpersTest, BezierPointsRunFromEndToEndAndShapeTheEdgeCollider) {
  runtime->BeginConstruction();
  rt::GameObject& ground = Object("Ground");
  auto& edge = ground.AddComponent<rt::EdgeCollider2D>();
  auto& curve = ground.AddComponent<BezierCollider2D>();
  curve.firstPoint = {0, 0};
  curve.handlerFirstPoint = {0, 4};
  curve.handlerSecondPoint = {4, 4};
  curve.secondPoint = {4, 0};
  curve.pointsQuantity = 4;
  runtime->EndConstruction();

  // A quantity of 4 counts the segments, so five points come back, at t = 0, 0.25, 0.5, 0.75 and
  // 1. The ends are compared exactly, the middle one with a tolerance.
  const std::vector<rt::Vector2> points = curve.calculate2DPoints();
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), curve.firstPoint);
  EXPECT_EQ(points.back(), curve.secondPoint);
  // t = 0.5 of this symmetric arch: x halfway, y = 3 x 0.125 x 4 x 2 = 3.
  EXPECT_NEAR(points[2].x, 2.0f, 1e-5f);
  EXPECT_NEAR(points[2].y, 3.0f, 1e-5f);
  EXPECT_EQ(edge.points, points);

  // One segment has just its two ends, and zero or negative quantities give the same pair, so the
  // curve never has fewer than two points.
  for (int quantity : {1, 0, -3}) {
    curve.pointsQuantity = quantity;
    EXPECT_EQ(curve.calculate2DPoints(), (std::vector<rt::Vector2>{curve.firstPoint, curve.secondPoint}));
  }
}

}  // namespace
