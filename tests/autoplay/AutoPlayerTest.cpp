#include "autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "content/EnemyTemplates.h"
#include "content/PlayingScene.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/powerups/ZoneFixture.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {

// The built-in player on the powers' level: it sees the spell buttons and the enemies and
// acts only by tapping, so a cast proves the press went through the interface's routing and
// the zone tap through the battlefield's.
class AutoPlayerTest : public testing_support::ZoneFixture {
 protected:
  void SetUp() override {
    BuildZones();
    PlayPastTheStartPanel();
    runtime->SetInputSource(&player);
  }
  int Shown() const {
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i]->gameObject().activeSelf()) return static_cast<int>(i);
    return -1;
  }

  autoplay::AutoPlayer player{&input};
};

TEST_F(AutoPlayerTest, CastsAReadySpellOnTheSlotWithTheMostEnemiesAndPressesNothingWhilePaused) {
  MakeEnemy(kSlotX[0]);
  MakeEnemy(kSlotX[2] - 0.5f);
  MakeEnemy(kSlotX[2] + 0.5f);
  menu->Pause();
  Seconds(3.0f);
  EXPECT_EQ(player.presses(), std::vector<std::string>{}) << "a paused level is left alone";
  menu->Pause();

  // The spell buttons wait 2 s from the start of play; then a button, then the slot.
  Seconds(3.0f);
  ASSERT_GE(player.presses().size(), 2u);
  EXPECT_NE(player.presses()[0].find("button"), std::string::npos) << player.presses()[0];
  EXPECT_NE(player.presses()[1].find("zone slot"), std::string::npos) << player.presses()[1];
  EXPECT_EQ(Shown(), 2) << "the crowded slot was cast";
  EXPECT_TRUE(zones->isAffectZoneWorking);
}


// In the level scene as it is built for play: once the level is won, the player presses
// nothing more unless it plays on, and then it is the victory panel's next-level button.
class AutoPlayerSceneTest : public testing_support::FreshSaveFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    content::EnemyTemplates::Register(runtime->templates());
    content::RegisterPlayingScene(*runtime);
    runtime->LoadScene(content::PlayingScene::kName);
    runtime->SetInputSource(&player);
  }
  autoplay::AutoPlayer player{&input, /*playOn=*/GetParam()};
};

TEST_P(AutoPlayerSceneTest, AfterAWinItPressesOnlyTheNextLevelButtonAndOnlyWhenPlayingOn) {
  Seconds(2.0f);
  ASSERT_TRUE(GameManager::Instance);
  GameManager::Instance->Victory();
  const size_t before = player.presses().size();
  Seconds(6.0f);
  const std::vector<std::string> after(player.presses().begin() + static_cast<std::ptrdiff_t>(before),
                                       player.presses().end());
  if (!GetParam()) {
    EXPECT_EQ(after, std::vector<std::string>{});
  } else {
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0].find(": NextButton"), std::string::npos) << after[0];
    EXPECT_EQ(GlobalValue::Run().levelPlaying, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(PlayOnOrNot, AutoPlayerSceneTest, ::testing::Bool());

}  // namespace
