#include "game/archers/CameraController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/archers/BackGroundControllerX.h"
#include "game/archers/Helper_Swipe.h"
#include "game/powerups/IncreaseGameSpeed.h"
#include "game/ui/level/LevelMenuFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace {

class CameraControllerTest : public testing_support::LevelMenuFixture {
 protected:
  void SetUp() override {
    BuildMenu();
    rt::GameObject& object = Object("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition({5.0f, 0.0f, -10.0f});
    object.AddComponent<rt::Camera>().orthographicSize = 5.0f;
    camera = &object.AddComponent<CameraController>();
    PlayPastTheStartPanel();
  }
  // The resolution is global state that one test changes. Resetting it in the destructor also
  // covers a test that stops early at a failed assertion.
  ~CameraControllerTest() override { rt::Screen::Reset(); }

  /// Presses at `fromX`, moves to `toX` and holds (pixels, at mid height).
  void Drag(float fromX, float toX) {
    // Press and move fall in separate frames, so the controller sees the press before the pointer
    // has travelled. The pointer stays down; the caller releases it.
    input.PointerDown({fromX, 360.0f});
    Frames(1);
    input.PointerMove({toX, 360.0f});
    Frames(1);
  }
  float X() const { return camera->transform().position().x; }

  CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, A300PixelDragMovesTheTargetThreeUnitsAndTheCameraFollowsToIt) {
  ASSERT_TRUE(camera->allowWorking);
  Drag(900.0f, 600.0f);
  EXPECT_FLOAT_EQ(camera->target.x, 8.0f) << "dragging left looks right, 1 unit per 100 pixels";
  input.PointerUp({600.0f, 360.0f});
  Seconds(5.0f);
  EXPECT_NEAR(X(), 8.0f, 0.01f);
  EXPECT_FALSE(camera->isDragging);
}

TEST_F(CameraControllerTest, ADragWhilePausedOrOnTheInterfaceIsIgnored) {
  menu->Pause();
  Drag(900.0f, 600.0f);
  EXPECT_FALSE(camera->isDragging);
  EXPECT_FLOAT_EQ(camera->target.x, 5.0f);
  input.PointerUp({600.0f, 360.0f});
  Frames(1);
  menu->Pause();

  // A press on a widget that takes touches belongs to the interface.
  rt::GameObject& button = Child(menu->gameObject(), "Button");
  button.AddComponent<rt::Image>();
  // The press lands at (640, 360), the middle of a 1280 x 720 screen. At 100 pixels per unit this
  // drag would ask for 5 + 3.4 = 8.4, so an unchanged target shows that the button took it.
  Drag(640.0f, 300.0f);
  EXPECT_FALSE(camera->isDragging);
  EXPECT_FLOAT_EQ(camera->target.x, 5.0f);
}

TEST_F(CameraControllerTest, LimitsHoldTheViewAndAViewWiderThanThemCentresTheCameraAlsoAfterAResize) {
  camera->limitLeft = -9.0f;
  camera->limitRight = 15.0f;
  const float half = camera->CameraHalfWidth();
  EXPECT_NEAR(half, 5.0f * 1280.0f / 720.0f, 1e-4f);
  struct Case {
    float asked, expected;
  };
  // With half = 8.889 the centre may lie between -9 + 8.889 = -0.111 and 15 - 8.889 = 6.111; 2 is
  // inside and comes back unchanged.
  for (const Case c : {Case{-100.0f, -9.0f + half}, Case{2.0f, 2.0f}, Case{100.0f, 15.0f - half}})
    EXPECT_FLOAT_EQ(camera->ClampToLimits(c.asked), c.expected) << c.asked;

  // 400 pixels ask for 5 + 4 = 9, which is past 6.111, so the target itself is clamped and not
  // just the camera's position.
  Drag(400.0f, 0.0f);  // as far right as the drag goes
  EXPECT_FLOAT_EQ(camera->target.x, 15.0f - half);
  input.PointerUp({0.0f, 360.0f});
  Seconds(5.0f);
  // The window grows wider than the limits: the camera stands at their middle, not past one.
  rt::Screen::SetResolution(2560, 720);
  // The half width is now 17.78, so the view spans about 35.6 units against 24 between the limits.
  // The target becomes (-9 + 15) / 2 = 3 within one frame, without a drag.
  Frames(1);
  EXPECT_FLOAT_EQ(camera->target.x, 3.0f);
  Seconds(5.0f);
  EXPECT_NEAR(X(), 3.0f, 0.01f);
  // A narrower window again: the middle lies within the limits and stays.
  rt::Screen::SetResolution(1280, 720);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->target.x, 3.0f);
}

TEST_F(CameraControllerTest, TheBackdropShiftsByItsFactorPerUnitOfCameraMovementWhateverItsPicturesWidth) {
  rt::GameObject& backdrop = Object("Backdrop");
  auto& wide = backdrop.AddComponent<rt::SpriteRenderer>();
  wide.sprite = rt::SpriteLibrary::Get("Background1");
  wide.tiled = true;
  rt::GameObject& front = Object("Front");
  // At half scale one picture covers half the width, so its texture offset must be twice as large
  // for the same shift in the world.
  front.transform().SetLocalScale({0.5f, 1.0f, 1.0f});
  auto& narrow = front.AddComponent<rt::SpriteRenderer>();
  narrow.sprite = rt::SpriteLibrary::Get("Background1");
  narrow.tiled = true;
  auto& scroll = backdrop.AddComponent<BackGroundControllerX>();
  scroll.autoScrolling = false;
  scroll.timeBase = BackGroundControllerX::Follow::EveryFrame;
  scroll.Background = &wide;
  scroll.Forceground = &narrow;
  scroll.speedBG = 0.3f;
  scroll.speedFG = 0.3f;
  Frames(1);
  ASSERT_TRUE(wide.sprite);
  const float tile = wide.sprite->worldSize().x;

  camera->target.x = 7.0f;
  Seconds(6.0f);
  ASSERT_NEAR(X(), 7.0f, 0.01f);
  // Both pictures slide 0.3 world units per unit the camera moved: 0.6 here.
  EXPECT_NEAR(wide.material.mainTextureOffset.x * tile, 0.6f, 1e-3f);
  // The offset counts in picture widths; multiplying by the width in the world, here tile * 0.5,
  // turns it back into units.
  EXPECT_NEAR(narrow.material.mainTextureOffset.x * tile * 0.5f, 0.6f, 1e-3f);
  // -30 / 24 is -1.25; whole pictures drop out and -0.25 remains, not 0.75.
  EXPECT_NEAR(BackGroundControllerX::OffsetFor(-30.0f, 1.0f, 24.0f), -0.25f, 1e-5f) << "the sign of the scroll stays";
}

TEST_F(CameraControllerTest, TheSwipeHintShowsOnceAfterTheCameraStoodStillAndNeverAfterDontShowAgain) {
  rt::GameObject& hint = Child(menu->gameObject(), "Hint");
  auto& helper = Object("Helper").AddComponent<Helper_Swipe>();
  helper.helperObj = &hint;
  Frames(1);
  EXPECT_FALSE(hint.activeSelf());
  Seconds(5.3f);
  EXPECT_TRUE(hint.activeSelf());

  camera->target.x = 6.0f;
  Seconds(0.2f);
  EXPECT_FALSE(hint.activeSelf()) << "any move hides it";
  // Longer than the 5.3 seconds within which the hint first came up, so a second showing would
  // have had time to happen.
  Seconds(8.0f);
  EXPECT_FALSE(hint.activeSelf()) << "shown once in the hint's life";

  helper.DontShowAgain();
  EXPECT_EQ(store.GetInt(Helper_Swipe::kKey, 0), 1);
  rt::GameObject& again = Object("Helper again");
  runtime->BeginConstruction();
  auto& next = again.AddComponent<Helper_Swipe>();
  next.helperObj = &hint;
  runtime->EndConstruction();
  Frames(1);
  // Looked up through its object, because the reference `next` must not be used once the component
  // is gone.
  EXPECT_EQ(again.GetComponent<Helper_Swipe>(), nullptr) << "a later level removes the hint at once";
}

// A hint of a thing done once is known: the player's first drag of the field puts the swipe
// hint away for good, shown or not. Hints take turns: the speed hint, due ten seconds in,
// waits while the swipe hint is up and shows once it has gone.
TEST_F(CameraControllerTest, TheFirstDragPutsTheSwipeHintAwayForGoodAndTheSpeedHintWaitsItsTurn) {
  rt::GameObject& swipe = Child(menu->gameObject(), "SwipeHint");
  rt::GameObject& fast = Child(menu->gameObject(), "SpeedHint");
  auto& helper = Object("Helper").AddComponent<Helper_Swipe>();
  helper.helperObj = &swipe;
  auto& speed = Object("Speed").AddComponent<IncreaseGameSpeed>();
  speed.helperObj = &fast;
  Frames(1);
  Seconds(10.5f);
  EXPECT_TRUE(swipe.activeSelf());
  EXPECT_FALSE(fast.activeSelf()) << "one hint at a time";

  Drag(900.0f, 600.0f);
  input.PointerUp({600.0f, 360.0f});
  Seconds(0.3f);
  EXPECT_FALSE(swipe.activeSelf());
  EXPECT_EQ(store.GetInt(Helper_Swipe::kKey, 0), 1) << "remembered in the save";
  Seconds(IncreaseGameSpeed::kHintRetry);
  EXPECT_TRUE(fast.activeSelf()) << "its turn came";
}

}  // namespace
