// Whole levels played headless as the game plays them, with nobody pressing anything: the
// archers on the wall alone win the first level, and without them it is lost.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "game/archers/Player_Archer.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelEnemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {

using State = GameManager::GameState;

class WholeLevelTest : public testing_support::FreshSaveFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(content::GameContent::Register(*runtime));
    content::GameContent::Start(*runtime, 1);
  }

  /// Frames until the level has ended and its panel has had time to save, at most `limit`
  /// seconds of game time; the state it ended in.
  State PlayToTheEnd(float limit = 300.0f) {
    while (rt::Time::time() < limit) {
      Frames(30);
      if (GameManager::Instance && (GameManager::Instance->State == State::Success ||
                                    GameManager::Instance->State == State::GameOver)) {
        Seconds(4.0f);
        return GameManager::Instance->State;
      }
    }
    return GameManager::Instance ? GameManager::Instance->State : State::Menu;
  }

  int Archers() const { return static_cast<int>(runtime->FindObjectsOfType<Player_Archer>().size()); }
};

TEST_F(WholeLevelTest, TheTwoArchersOnTheWallWinTheFirstLevel) {
  Frames(1);
  ASSERT_EQ(Archers(), 2);
  EXPECT_EQ(PlayToTheEnd(), State::Success);
  ASSERT_TRUE(LevelEnemyManager::Instance);
  EXPECT_EQ(LevelEnemyManager::Instance->enemiesKilled, LevelEnemyManager::Instance->totalEnemy);
  EXPECT_EQ(GlobalValue::LevelPass(), 1);
  EXPECT_GE(GlobalValue::LevelStar(1), 1);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error) + rt::Log::Count(rt::LogLevel::Warning), 0);
}

TEST_F(WholeLevelTest, WithoutItsArchersTheFirstLevelIsLost) {
  Frames(1);
  for (Player_Archer* archer : runtime->FindObjectsOfType<Player_Archer>()) rt::Destroy(archer->gameObject());
  Frames(1);
  ASSERT_EQ(Archers(), 0);
  EXPECT_EQ(PlayToTheEnd(), State::GameOver);
  EXPECT_EQ(GlobalValue::LevelPass(), 0) << "a lost level is not passed";
  EXPECT_EQ(GlobalValue::LevelStar(1), 0);
}

}  // namespace
