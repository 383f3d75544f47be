#include <gtest/gtest.h>

#include "game/fx/AutoDestroy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

using AutoDestroyTest = testing_support::RuntimeFixture;

// The lifetime counts from the frame after activation, in scaled seconds.
TEST_F(AutoDestroyTest, DeactivatesALifetimeAndOneFrameAfterEachActivation) {
  rt::GameObject& effect = Object("Effect");
  auto& end = effect.AddComponent<AutoDestroy>();
  end.onlyDisactive = true;
  Frames(180);
  EXPECT_TRUE(effect.activeSelf());
  Frames(1);
  EXPECT_FALSE(effect.activeSelf());

  // Taken again from a pool: the count starts over, with the lifetime set in the same frame.
  effect.SetActive(true);
  end.destroyAfterTime = 1.0f;
  Frames(60);
  EXPECT_TRUE(effect.activeSelf());
  Frames(1);
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_TRUE(effect.IsAlive());
}

TEST_F(AutoDestroyTest, DestroysWhenNotOnlyDeactivatingAndRestartsOnReactivation) {
  rt::GameObject& effect = Object("Effect");
  auto& end = effect.AddComponent<AutoDestroy>();
  end.Init(0.5f);
  Frames(20);
  // Switched off and on before its time: the first count is gone with the deactivation.
  effect.SetActive(false);
  effect.SetActive(true);
  rt::Handle<rt::GameObject> handle(effect);
  Frames(30);
  EXPECT_TRUE(handle.Exists());
  Frames(1);
  EXPECT_FALSE(handle.Exists());
}

}  // namespace
