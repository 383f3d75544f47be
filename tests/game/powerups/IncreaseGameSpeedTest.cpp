/*
 * Toggles the game speed between 1 and 2 and checks the time scale together with what the player
 * sees and hears: the label, the blinking marker, the sounds and the hint. The first press also
 * stores a key that keeps the hint away in later levels. A pause and the end of the level both
 * make a press do nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/powerups/PowersFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

class IncreaseGameSpeedTest : public testing_support::PowersFixture {
 protected:
  void SetUp() override {
    BuildPowers();
    PlayPastTheStartPanel();
  }
  /// Whether the marker changes within `frames` frames, sampled every frame.
  bool Blinks(int frames) {
    const bool first = speed->blinkingObj->activeSelf();
    // Stops at the first frame that differs; false means the marker held still for the whole
    // count.
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (speed->blinkingObj->activeSelf() != first) return true;
    }
    return false;
  }
};

TEST_F(IncreaseGameSpeedTest, FirstPressDoublesAndBlinksAndStoresTheHintKeySecondPressGoesBack) {
  EXPECT_EQ(speed->speedTxt->text, "Speed x1");
  speed->ChangeSpeed();
  EXPECT_EQ(rt::Time::timeScale(), 2.0f);
  EXPECT_EQ(speed->speedTxt->text, "Speed x2");
  EXPECT_EQ(store.GetInt(IncreaseGameSpeed::kHintKey, 0), 1);
  EXPECT_FALSE(speed->helperObj->activeSelf());
  EXPECT_TRUE(Blinks(60));

  speed->ChangeSpeed();
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  EXPECT_EQ(speed->speedTxt->text, "Speed x1");
  EXPECT_TRUE(speed->blinkingObj->activeSelf());
  EXPECT_FALSE(Blinks(120)) << "steady at normal speed";
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"time_up", "time_down"}));
}

TEST_F(IncreaseGameSpeedTest, PausingAtDoubleSpeedResumesFastAndBlinkingAndAPressWhilePausedDoesNothing) {
  speed->ChangeSpeed();
  menu->Pause();
  speed->ChangeSpeed();
  EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "a press can never end the pause";
  Frames(120);
  // Resuming brings back the scale from before the pause, 2, and not a plain 1.
  menu->Pause();
  EXPECT_EQ(rt::Time::timeScale(), 2.0f);
  EXPECT_EQ(speed->speedTxt->text, "Speed x2");
  EXPECT_TRUE(Blinks(60)) << "the blinking lives on an object the pause leaves active";
}

TEST_F(IncreaseGameSpeedTest, TheLevelsEndShowsNormalSpeedAndIgnoresPresses) {
  speed->ChangeSpeed();
  game->Victory();
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  EXPECT_EQ(speed->speedTxt->text, "Speed x1");
  EXPECT_TRUE(speed->blinkingObj->activeSelf());
  speed->ChangeSpeed();
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST_F(IncreaseGameSpeedTest, TheHintShowsTenSecondsInUntilTheToggleWasOnceUsed) {
  Seconds(8.0f);
  EXPECT_FALSE(speed->helperObj->activeSelf());
  Seconds(1.5f);
  EXPECT_TRUE(speed->helperObj->activeSelf());

  // A later level on the same device: the key is stored, the hint never comes.
  speed->ChangeSpeed();
  // The second press returns to normal speed, so the next level starts at scale 1 with the key
  // already stored.
  speed->ChangeSpeed();
  runtime->Destroy(*powers);
  Frames(1);
  BuildPowers();
  // Longer than the 9.5 s by which the hint was up the first time.
  Seconds(12.0f);
  EXPECT_FALSE(speed->helperObj->activeSelf());
}

// Runs without the fixture, since SpeedText is called on the class and needs no level.
TEST(IncreaseGameSpeedText, PrintsTheScaleInItsShortestForm) {
  const std::pair<float, const char*> cases[] = {{1.0f, "Speed x1"}, {2.0f, "Speed x2"}, {1.5f, "Speed x1.5"},
                                                 {3.25f, "Speed x3.25"}};
  for (auto [scale, text] : cases) EXPECT_EQ(IncreaseGameSpeed::SpeedText(scale), text);
}

}  // namespace
