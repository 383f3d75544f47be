/*
 * Checks how the level table answers for the level now being played. The tests hang entries under
 * a GameLevelSetup, set levelPlaying in the run-wide GlobalValue, then ask for experience, waves
 * and backdrop without passing a number, so the run value selects the entry. The other tests pin
 * the values a record holds before anything is assigned and show that the setup object outlives a
 * scene change.
 */
#include <memory>

#include "game/level/FreshSaveFixture.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelWave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {

class GameLevelSetupTest : public testing_support::FreshSaveFixture {
 protected:
  // Adds an entry "Level <number>" whose one wave waits `exp` / 10 seconds, so a look-up
  // can be told apart by both its experience and its waves.
  void AddLevel(GameLevelSetup& setup, int number, int exp) {
    rt::GameObject& child = runtime->CreateObject("Level " + std::to_string(number), &setup.transform());
    LevelWave& level = child.AddComponent<LevelWave>();
    level.level = number;
    level.defaultExp = exp;
    // The name carries the experience too: 50 gives "Backdrop50" and a wait of 5.0, and the two
    // entries numbered 2 stay distinct as 80 and 990.
    level.backgroundSprite = std::make_shared<rt::Sprite>(rt::Sprite{"Backdrop" + std::to_string(exp)});
    EnemyWave wave;
    wave.wait = static_cast<float>(exp) / 10.0f;
    level.Waves.push_back(wave);
    setup.levelWaves.emplace_back(level);
  }
};

TEST_F(GameLevelSetupTest, LookUpsConcernTheLevelBeingPlayedAndTheFirstEntryWithItsNumber) {
  GameLevelSetup& setup = Object("GameLevelSetup").AddComponent<GameLevelSetup>();
  AddLevel(setup, 1, 50);
  AddLevel(setup, 2, 80);
  AddLevel(setup, 3, 120);
  AddLevel(setup, 2, 990);  // a number listed twice: the first entry wins
  ASSERT_EQ(GameLevelSetup::Instance.Get(), &setup);
  EXPECT_EQ(setup.getTotalLevels(), 4);

  struct Case {
    int levelPlaying;
    int exp;  // 9999: no entry
    bool isFinal;
  };
  // Level 4 is final because the table holds four entries, although none has that number and its
  // look-ups find nothing. Level 3, the highest number listed, is not final.
  for (const Case& c : {Case{1, 50, false}, Case{2, 80, false}, Case{3, 120, false}, Case{4, 9999, true},
                        Case{5, 9999, false}, Case{0, 9999, false}}) {
    SCOPED_TRACE(c.levelPlaying);
    GlobalValue::Run().levelPlaying = c.levelPlaying;
    EXPECT_EQ(setup.GetCurrentLevelExp(), c.exp);
    EXPECT_EQ(setup.isFinalLevel(), c.isFinal) << "works on the count of entries";
    const std::vector<EnemyWave>* waves = setup.GetLevelWave();
    rt::SpriteRef backdrop = setup.GetBackground();
    if (c.exp == 9999) {
      EXPECT_EQ(waves, nullptr);
      EXPECT_EQ(backdrop, nullptr);
    } else {
      // Must be an ASSERT, since the next line dereferences the pointer.
      ASSERT_NE(waves, nullptr);
      EXPECT_FLOAT_EQ(waves->front().wait, static_cast<float>(c.exp) / 10.0f);
      ASSERT_NE(backdrop, nullptr);
      EXPECT_EQ(backdrop->name, "Backdrop" + std::to_string(c.exp));
    }
  }
}

TEST_F(GameLevelSetupTest, RecordsMadeInCodeHoldTheDefaultsOfALevelEntry) {
  const LevelWave& level = Object("Level 1").AddComponent<LevelWave>();
  EXPECT_EQ(level.level, 1);
  EXPECT_EQ(level.defaultExp, 200);
  EXPECT_EQ(level.backgroundSprite, nullptr);
  EXPECT_TRUE(level.Waves.empty());
  const EnemyWave wave;
  EXPECT_FLOAT_EQ(wave.wait, 3.0f);
  EXPECT_TRUE(wave.enemySpawns.empty());
  const EnemySpawn group;
  EXPECT_FLOAT_EQ(group.wait, 3.0f);
  EXPECT_EQ(group.enemy, nullptr);
  EXPECT_EQ(group.numberEnemy, 5);
  EXPECT_FLOAT_EQ(group.rate, 1.0f);
  EXPECT_EQ(group.customHealth, 0);
  EXPECT_EQ(group.customSpeed, 0.0f);
  EXPECT_EQ(group.customAttackDmg, 0.0f);
  EXPECT_TRUE(Object("GameLevelSetup").AddComponent<GameLevelSetup>().levelWaves.empty());
}

TEST_F(GameLevelSetupTest, SurvivesSceneLoads) {
  runtime->RegisterScene("Splash",
                         [](rt::Runtime& r) { r.CreateObject("GameLevelSetup").AddComponent<GameLevelSetup>(); });
  // This scene creates nothing, so an Instance found after the second load can only be the object
  // made in "Splash".
  runtime->RegisterScene("Playing", [](rt::Runtime&) {});
  runtime->LoadScene("Splash");
  GameLevelSetup* setup = GameLevelSetup::Instance.Get();
  ASSERT_NE(setup, nullptr);
  runtime->LoadScene("Playing");
  // A destruction left pending by the load would take effect by the end of this frame, before the
  // pointers are compared.
  Frames(1);
  EXPECT_EQ(GameLevelSetup::Instance.Get(), setup);
}

}  // namespace
