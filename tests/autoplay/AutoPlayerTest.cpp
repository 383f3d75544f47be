#include "autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/powerups/ZoneFixture.h"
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

}  // namespace
