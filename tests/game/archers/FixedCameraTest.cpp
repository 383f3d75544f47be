/*
 * Checks that the camera shows the same width on screens of different shapes, by changing its
 * half-height, and that the bottom edge and the backdrop hold their place when asked to. Each
 * setup goes in a fixed order: a fresh runtime, the screen size, GameMode, the camera, then one
 * frame in which the camera adapts.
 */
#include "game/archers/FixedCamera.h"

#include <gtest/gtest.h>

#include "game/ui/level/GameMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/RuntimeFixture.h"

namespace {

class FixedCameraTest : public testing_support::RuntimeFixture {
 protected:
  // The screen size is global and outlives the runtime, so it is reset for the tests that follow.
  ~FixedCameraTest() override { rt::Screen::Reset(); }

  // A camera of half-height 5 at y 0 with a child 20 units behind it, like the level's
  // backdrop.
  rt::Camera& MakeCamera(bool keepBottomEdge) {
    rt::GameObject& object = Object("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition({3.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<rt::Camera>();
    camera.orthographicSize = 5.0f;
    auto& fixed = object.AddComponent<FixedCamera>();
    fixed.orthographicSize = 5.0f;
    fixed.keepBottomEdge = keepBottomEdge;
    backdrop = &Object("Backdrop");
    backdrop->transform().SetParent(&object.transform());
    // Behind a camera at z -10, a local 20 is z 10 in the world. As a child it moves with the
    // camera unless it is moved back.
    backdrop->transform().SetLocalPosition({0.0f, 0.0f, 20.0f});
    return camera;
  }

  rt::GameObject* backdrop = nullptr;
};

TEST_F(FixedCameraTest, EveryScreenShapeSeesTheDesignWidthWithTheBottomEdgeAndTheBackdropInPlace) {
  struct Shape {
    int width, height;
  };
  // 16:9, a phone's 20:9 and 19.5:9, a tablet's 4:3.
  for (const Shape shape : {Shape{1280, 720}, Shape{800, 360}, Shape{2340, 1080}, Shape{1024, 768}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    // The old runtime goes before the new one is made, and the input source must be set again.
    // Pointers into the old scene are dead from here; MakeCamera sets backdrop anew.
    runtime.reset();
    runtime = std::make_unique<rt::Runtime>();
    runtime->SetInputSource(&input);
    rt::Screen::SetResolution(shape.width, shape.height);
    Object("GameMode").AddComponent<GameMode>();
    rt::Camera& camera = MakeCamera(true);
    Frames(1);
    // At 800x360 the aspect is 2.22, so a half-height of 4 gives 8.89, the same as 5 at 16:9. At
    // 1024x768 the half-height is 6.67.
    const float halfWidth = camera.orthographicSize * camera.aspect();
    EXPECT_NEAR(halfWidth, 5.0f * 1280.0f / 720.0f, 1e-4f);
    EXPECT_NEAR(camera.GetComponent<FixedCamera>()->fixedWidth, halfWidth, 1e-4f);
    // With a half-height of 4 the camera has to go down to y -1, since -1 - 4 = -5.
    EXPECT_NEAR(camera.transform().position().y - camera.orthographicSize, -5.0f, 1e-4f) << "the bottom edge";
    EXPECT_FLOAT_EQ(camera.transform().position().x, 3.0f);
    // The camera has moved and the child has not: at camera y -1 its local y must be 1.
    EXPECT_NEAR(backdrop->transform().position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(backdrop->transform().position().z, 10.0f);
  }
}

TEST_F(FixedCameraTest, WithoutTheBottomEdgeKeptOnlyTheSizeChangesAndWithoutGameModeNothing) {
  rt::Screen::SetResolution(800, 360);
  {
    rt::Camera& camera = MakeCamera(false);
    Frames(1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.0f) << "no GameMode: the camera's own size";
  }
  runtime.reset();
  runtime = std::make_unique<rt::Runtime>();
  runtime->SetInputSource(&input);
  rt::Screen::SetResolution(800, 360);
  Object("GameMode").AddComponent<GameMode>();
  rt::Camera& camera = MakeCamera(false);
  Frames(1);
  EXPECT_NEAR(camera.orthographicSize, 4.0f, 1e-4f);
  // The camera is not lowered, so its bottom edge is now at -4 instead of -5.
  EXPECT_FLOAT_EQ(camera.transform().position().y, 0.0f);
}

}  // namespace
