#include "autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/EnemyTemplates.h"
#include "content/PlayingScene.h"
#include "game/archers/Player_Archer.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/powerups/ZoneFixture.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/core/GameObject.h"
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

// Each skill on the powers' level, where enemies stand in the slots for good and the spells
// come back every 6 s: the expert casts again and again; the casual player keeps to its few
// taps a minute and reacts late; the novice, who only buys and upgrades archers, presses
// nothing here. A twin with the same seed, looking at the same screens, makes the same
// presses at the same frames (it is polled beside the player, its taps thrown away); a twin
// with another seed does not.
struct SkillCase {
  autoplay::AutoPlayer::Skill skill;
  int minPresses;
  int maxPressesPerMinute;
};

class AutoPlayerSkillTest : public testing_support::ZoneFixture, public ::testing::WithParamInterface<SkillCase> {
 protected:
  struct Twins : rt::InputSource {
    void Poll(std::vector<rt::InputEvent>& out) override {
      player->Poll(out);
      std::vector<rt::InputEvent> dropped;
      same->Poll(dropped);
      other->Poll(dropped);
    }
    autoplay::AutoPlayer* player = nullptr;
    autoplay::AutoPlayer* same = nullptr;
    autoplay::AutoPlayer* other = nullptr;
  };
  void SetUp() override {
    BuildZones();
    PlayPastTheStartPanel();
    twins.player = &player;
    twins.same = &same;
    twins.other = &other;
    runtime->SetInputSource(&twins);
  }
  static int FrameOf(const std::string& press) { return std::atoi(press.c_str() + 6); }

  autoplay::AutoPlayer player{&input, false, GetParam().skill, 7};
  autoplay::AutoPlayer same{nullptr, false, GetParam().skill, 7};
  autoplay::AutoPlayer other{nullptr, false, GetParam().skill, 8};
  Twins twins;
};

TEST_P(AutoPlayerSkillTest, KeepsToItsSkillsPaceAndItsSeed) {
  const SkillCase& c = GetParam();
  for (float x : kSlotX) MakeEnemy(x);
  Seconds(150.0f);
  const std::vector<std::string>& presses = player.presses();
  EXPECT_GE(static_cast<int>(presses.size()), c.minPresses);
  for (const std::string& press : presses) {
    if (c.skill == autoplay::AutoPlayer::Skill::Novice) ADD_FAILURE() << "the novice pressed " << press;
  }
  // In any minute of frames, no more presses than the skill allows.
  constexpr int kMinute = 60 * autoplay::AutoPlayer::kFramesPerSecond;
  for (size_t i = 0; i < presses.size(); ++i) {
    const int from = FrameOf(presses[i]);
    const auto within = std::count_if(presses.begin() + static_cast<std::ptrdiff_t>(i), presses.end(),
                                      [&](const std::string& p) { return FrameOf(p) - from < kMinute; });
    EXPECT_LE(within, c.maxPressesPerMinute) << "from " << presses[i];
  }
  EXPECT_EQ(same.presses(), presses) << "the same seed, the same presses";
  if (c.skill == autoplay::AutoPlayer::Skill::Casual) {
    EXPECT_NE(other.presses(), presses) << "another seed, other reactions";
    ASSERT_FALSE(presses.empty());
    // The spells are ready 2 s into play, when the expert presses; a casual player sees them
    // and reacts most of a second later.
    EXPECT_GE(FrameOf(presses[0]), 2 * autoplay::AutoPlayer::kFramesPerSecond + 45) << presses[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Skills, AutoPlayerSkillTest,
                         ::testing::Values(SkillCase{autoplay::AutoPlayer::Skill::Expert, 30, 1000},
                                           SkillCase{autoplay::AutoPlayer::Skill::Casual, 6,
                                                     autoplay::AutoPlayer::kCasualTaps},
                                           SkillCase{autoplay::AutoPlayer::Skill::Novice, 0, 0}),
                         [](const ::testing::TestParamInfo<SkillCase>& info) {
                           switch (info.param.skill) {
                             case autoplay::AutoPlayer::Skill::Expert:
                               return "Expert";
                             case autoplay::AutoPlayer::Skill::Casual:
                               return "Casual";
                             case autoplay::AutoPlayer::Skill::Novice:
                               return "Novice";
                           }
                           return "Other";
                         });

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

// Limited to some archer types, with experience for everything: every archer standing is of
// those types (the slot is left once its next archer is of another, the other types' buy
// buttons are never pressed), and it still places some. Left free, it puts up other types.
struct ArcherLimit {
  const char* name;
  std::vector<std::string> types;
};

class AutoPlayerArcherLimitTest : public testing_support::MenusFixture,
                                  public ::testing::WithParamInterface<ArcherLimit> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(content::GameContent::Start(*runtime, 1));
    player.LimitArchers(GetParam().types);
    runtime->SetInputSource(&player);
  }
  autoplay::AutoPlayer player{&input};
};

TEST_P(AutoPlayerArcherLimitTest, PlacesOnlyArchersOfItsTypes) {
  Seconds(2.0f);
  ASSERT_TRUE(GameManager::Instance);
  GameManager::Instance->currentExp = 100000;
  Seconds(20.0f);
  const std::vector<std::string>& allowed = GetParam().types;
  int standing = 0;
  bool otherType = false;
  for (const Player_Archer* archer : runtime->FindObjectsOfType<Player_Archer>()) {
    // The player's archers carry their type; anything else is no archer it placed.
    if (!archer->upgradedCharacterID) continue;
    const std::string& type = archer->upgradedCharacterID->ID;
    ++standing;
    otherType = otherType || type != "Archer";
    if (!allowed.empty()) {
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), type), allowed.end()) << type << " placed";
    }
  }
  EXPECT_GT(standing, 0);
  if (allowed.empty()) {
    EXPECT_TRUE(otherType) << "free, it puts up more than the plain archer";
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, AutoPlayerArcherLimitTest,
                         ::testing::Values(ArcherLimit{"Any", {}}, ArcherLimit{"PlainArcher", {"Archer"}},
                                           ArcherLimit{"FreezeArcher", {"FreezeArcher"}}),
                         [](const ::testing::TestParamInfo<ArcherLimit>& info) { return std::string(info.param.name); });

}  // namespace
