#include "fortress/RandomPresses.h"

#include <gtest/gtest.h>

#include "content/MenuCanvas.h"
#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "support/RuntimeFixture.h"

namespace {

class RandomPressesTest : public testing_support::RuntimeFixture {};

// A panel over another: the failure panel's home button lies on the pause panel's sound
// button, so a press at the covered button's centre reaches the one that leaves the level.
TEST_F(RandomPressesTest, APressNeverReachesALeavingButtonThatCoversTheChosenOne) {
  rt::GameObject& canvas = content::MenuCanvas::Make(*runtime, "Canvas", 0);
  int covered = 0;
  int home = 0;
  int free = 0;
  const auto counter = [](int& n) { return [&n] { ++n; }; };
  content::UiKit::IconButton(canvas.transform(), "SoundButton", "", content::UiKit::kSlate, {0.5f, 0.5f}, {-75, -120})
      .onClick.AddListener(counter(covered));
  content::UiKit::IconButton(canvas.transform(), "OtherButton", "", content::UiKit::kSlate, {0.5f, 0.5f}, {300, 200})
      .onClick.AddListener(counter(free));
  content::UiKit::IconButton(canvas.transform(), "MenuButton", "", content::UiKit::kBlue, {0.5f, 0.5f}, {-90, -130})
      .onClick.AddListener(counter(home));
  app::RandomPresses presses(input, 5, 1);
  for (int frame = 0; frame < 3000; ++frame) {
    presses.BeforeFrame(*runtime);
    Frames(1);
  }
  EXPECT_GT(free, 10) << "the presses went on";
  EXPECT_EQ(home, 0);
  EXPECT_EQ(covered, 0) << "the covered button's centre is the home button's";
}

}  // namespace
