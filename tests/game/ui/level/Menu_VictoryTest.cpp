#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelWave.h"
#include "game/level/TheFortrest.h"
#include "game/ui/level/LevelMenuFixture.h"
#include "game/ui/level/Menu_Victory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace {

class Menu_VictoryTest : public testing_support::LevelMenuFixture {
 protected:
  // The victory panel of the fixture with its buttons and stars, a fortress of 1000 health
  // and, when `levels` > 0, level definitions with that many levels.
  void Build(int levels) {
    if (levels > 0) {
      runtime->BeginConstruction();
      auto& setup = Object("GameLevelSetup").AddComponent<GameLevelSetup>();
      for (int i = 1; i <= levels; ++i) {
        auto& wave = runtime->CreateObject("Level " + std::to_string(i), &setup.transform()).AddComponent<LevelWave>();
        wave.level = i;
        setup.levelWaves.emplace_back(wave);
      }
      runtime->EndConstruction();
    }
    runtime->BeginConstruction();
    fortress = &Object("Fortress").AddComponent<TheFortrest>();
    fortress->fortrestLevels = {FortrestLevel{1000.0f, {nullptr, nullptr}}};
    runtime->EndConstruction();
    BuildMenu();
    rt::GameObject& panel = *menu->VictotyUI;
    victory = &panel.AddComponent<Menu_Victory>();
    victory->Menu = &Child(panel, "Menu");
    victory->Restart = &Child(panel, "Restart");
    victory->Next = &Child(panel, "Next");
    float x = -150.0f;  // the row of the level scene's panel: home, replay, next
    for (rt::GameObject* button : {victory->Menu.Get(), victory->Restart.Get(), victory->Next.Get()}) {
      button->GetComponent<rt::RectTransform>()->anchoredPosition = {x, -150.0f};
      x += 150.0f;
    }
    victory->Star1 = &Child(panel, "Star1");
    victory->Star2 = &Child(panel, "Star2");
    victory->Star3 = &Child(panel, "Star3");
    PlayPastTheStartPanel();
  }
  int StarsShown() const {
    return int(victory->Star1->activeSelf()) + int(victory->Star2->activeSelf()) + int(victory->Star3->activeSelf());
  }

  TheFortrest* fortress = nullptr;
  Menu_Victory* victory = nullptr;
};

// Strict thresholds: more than 0, 50 and 80 % of full health. Stars come 0.6 s apart with
// their sounds once the panel shows (1.5 s after the win); then 0.5 s later the buttons,
// the next-level one only when a next level exists, the others centred without it.
TEST_F(Menu_VictoryTest, StarsFollowTheFortressHealthAndAreStored) {
  struct Case {
    float health;
    int levels;  // 0: no level definitions
    int stars;
    bool next;
  };
  const Case cases[] = {
      {810.0f, 2, 3, true},  // 81 %, with a level after this one
      {500.0f, 1, 1, false},  // exactly half, on the last level
      {800.0f, 0, 2, false},  // exactly 80 %, a level scene played on its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health));
    runtime.reset();
    runtime = std::make_unique<rt::Runtime>();
    GlobalValue::Run().levelPlaying = 1;
    GlobalValue::LevelStar(1, 0);
    Build(c.levels);
    fortress->currentHealth = c.health;
    ASSERT_FLOAT_EQ(fortress->maxHealth, 1000.0f);
    Heard().Clear();

    game->Victory();
    EXPECT_EQ(GlobalValue::LevelStar(1), c.stars) << "stored with the win, not after the reveal";
    Seconds(1.5f + 0.05f);  // the panel is up and its reveal has begun
    ASSERT_TRUE(menu->VictotyUI->activeSelf());
    EXPECT_FALSE(victory->Menu->activeSelf());
    for (int k = 0; k <= 3; ++k) {
      SCOPED_TRACE("after " + std::to_string(k) + " waits");
      EXPECT_EQ(StarsShown(), std::min(k, c.stars));
      Seconds(0.6f);
    }
    std::vector<std::string> expected{"victory"};
    for (int k = 1; k <= c.stars; ++k) expected.push_back("star" + std::to_string(k));
    EXPECT_EQ(OneShots(), expected);
    EXPECT_EQ(game->levelStarGot, c.stars);
    EXPECT_EQ(GlobalValue::LevelStar(1), c.stars);
    // By now every wait is over, whatever the count.
    EXPECT_TRUE(victory->Menu->activeSelf());
    EXPECT_TRUE(victory->Restart->activeSelf());
    EXPECT_EQ(victory->Next->activeSelf(), c.next);
    // Without the next-level button the other two stand in the middle of the row.
    const float home = victory->Menu->GetComponent<rt::RectTransform>()->anchoredPosition.x;
    const float replay = victory->Restart->GetComponent<rt::RectTransform>()->anchoredPosition.x;
    EXPECT_FLOAT_EQ(home, c.next ? -150.0f : -75.0f);
    EXPECT_FLOAT_EQ(replay, c.next ? 0.0f : 75.0f);
  }
}

TEST_F(Menu_VictoryTest, ButtonsWaitForTheLastStarAndHalfASecond) {
  Build(2);
  fortress->currentHealth = 900.0f;
  game->Victory();
  Seconds(1.55f + 3 * 0.6f + 0.4f);
  EXPECT_EQ(StarsShown(), 3);
  EXPECT_FALSE(victory->Menu->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(victory->Menu->activeSelf());
  EXPECT_TRUE(victory->Next->activeSelf());
}

}  // namespace
