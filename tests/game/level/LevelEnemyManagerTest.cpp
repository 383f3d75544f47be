// The wave spawner: what it creates and releases, when, and when it ends the level.
#include "game/level/LevelEnemyManager.h"

#include <gtest/gtest.h>

#include "game/combat/CombatantFixture.h"
#include "game/combat/EnemyMeleeAttack.h"
#include "game/combat/EnemyRangeAttack.h"
#include "game/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {

using State = GameManager::GameState;

// Fixture with a GameManager and an enemy template ready, on which tests build a spawner from
// short wave lists. Waits and rates default to 0, so a test spends time only on the delay it is
// about.
class LevelEnemyManagerTest : public testing_support::CombatantFixture {
 protected:
  LevelEnemyManagerTest() {
    // Carries both a melee and a ranged attack, so a damage override can be checked on each of
    // them.
    enemyTemplate = &runtime->templates().Register("TestEnemy", [](rt::GameObject& o) {
      o.AddComponent<testing_support::TestCombatant>();
      o.AddComponent<EnemyMeleeAttack>();
      o.AddComponent<EnemyRangeAttack>();
    });
    game = &Object("GameManager").AddComponent<GameManager>();
  }

  /// A spawner with one spawn point at (5, 1) playing `waves`; set up before its first frame.
  LevelEnemyManager& Spawner(std::vector<EnemyWave> waves, bool withPoint = true) {
    rt::GameObject& o = Object("spawner");
    // Deliberately different from the spawn point's (5, 1), so an enemy's position tells which of
    // the two was used.
    o.transform().SetPosition({2.0f, 3.0f, 0.0f});
    auto& spawner = o.AddComponent<LevelEnemyManager>();
    if (withPoint) {
      rt::GameObject& point = Object("point");
      point.transform().SetPosition({5.0f, 1.0f, 0.0f});
      spawner.spawnPositions.emplace_back(&point.transform());
    }
    spawner.EnemyWaves = std::move(waves);
    Frames(1);
    return spawner;
  }

  EnemySpawn Group(int count, float wait = 0.0f, float rate = 0.0f) {
    EnemySpawn group;
    group.enemy = enemyTemplate;
    group.numberEnemy = count;
    group.wait = wait;
    group.rate = rate;
    return group;
  }

  static EnemyWave Wave(std::vector<EnemySpawn> groups, float wait = 0.0f) { return EnemyWave{wait, std::move(groups)}; }

  // Gone enemies are left out but inactive ones are kept, so indexes stay put when an enemy is
  // merely deactivated.
  std::vector<Enemy*> Released(const LevelEnemyManager& spawner) {
    std::vector<Enemy*> out;
    for (const auto& o : spawner.listEnemySpawned)
      if (o) out.push_back(o->GetComponent<Enemy>());
    return out;
  }

  GameManager* game = nullptr;
  const rt::Template* enemyTemplate = nullptr;
};

TEST_F(LevelEnemyManagerTest, PlaysItsWavesOnceWithTheOverridesEvenWhenToldToPlayTwice) {
  // With a wave wait of 1 s and 0.5 s between enemies, both are out well within the 3 s played
  // below.
  EnemySpawn group = Group(2, 0.0f, 0.5f);
  group.customHealth = 250;
  group.customSpeed = 4.5f;
  group.customAttackDmg = 33.0f;
  LevelEnemyManager& spawner = Spawner({Wave({group}, 1.0f)});
  EXPECT_EQ(spawner.totalEnemy, 2);
  // Registered in the scene and found again by StartGame's search: IPlay comes twice.
  game->AddListener(&spawner);
  game->StartGame();
  Seconds(3.0f);
  std::vector<Enemy*> released = Released(spawner);
  // Two, not four: the second IPlay must not start the waves again.
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ(spawner.currentSpawn, 2);
  for (Enemy* enemy : released) {
    EXPECT_EQ(enemy->health, 250);
    EXPECT_EQ(enemy->currentHealth, 250) << "overridden before its first frame";
    EXPECT_FLOAT_EQ(enemy->walkSpeed, 4.5f);
    // One override value reaches both kinds of attack.
    EXPECT_FLOAT_EQ(enemy->GetComponent<EnemyMeleeAttack>()->dealDamage, 33.0f);
    EXPECT_FLOAT_EQ(enemy->GetComponent<EnemyRangeAttack>()->damage, 33.0f);
    EXPECT_EQ(enemy->transform().position(), (rt::Vector3{5.0f, 1.0f, 0.0f}));
    EXPECT_EQ(enemy->transform().parent(), &spawner.transform());
  }
}

TEST_F(LevelEnemyManagerTest, BadSpawnDataIsLoggedOnceAndPlayedAroundNotCrashedOn) {
  // Without a template its three enemies can never appear. Counting them would make the total 5
  // while only 2 can be released.
  EnemySpawn nameless = Group(3);
  nameless.enemy = nullptr;
  LevelEnemyManager& spawner = Spawner({Wave({nameless, Group(2)})}, false);
  EXPECT_EQ(spawner.totalEnemy, 2) << "a group without a template counts nobody";
  game->StartGame();
  Seconds(1.0f);
  ASSERT_EQ(Released(spawner).size(), 2u);
  // With no spawn point given, the spawner's own place (2, 3) is used.
  for (Enemy* enemy : Released(spawner)) EXPECT_EQ(enemy->transform().position(), (rt::Vector3{2.0f, 3.0f, 0.0f}));
  // The count is per fault, not per enemy: two enemies came out without a spawn point, yet that
  // gives one error.
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 2) << "one for the group, one for the missing spawn points";
}

TEST_F(LevelEnemyManagerTest, VictoryComesHalfASecondAfterTheLastReleasedEnemyIsGone) {
  LevelEnemyManager& spawner = Spawner({Wave({Group(2)})});
  game->StartGame();
  Seconds(1.0f);
  ASSERT_EQ(Released(spawner).size(), 2u);
  // Deactivating counts as gone, but one enemy remains, so even a full second brings no victory.
  Released(spawner)[0]->gameObject().SetActive(false);
  Seconds(1.0f);
  EXPECT_EQ(game->State, State::Playing) << "one enemy is still active";
  // Index 1 is still the second enemy, since the first is inactive but exists.
  rt::Destroy(Released(spawner)[1]->gameObject());  // gone by someone else's hand counts too
  // The delay is half a second: 0.45 s is still too early, and the further 0.3 s makes 0.75 s,
  // which is past it.
  Seconds(0.45f);
  EXPECT_EQ(game->State, State::Playing);
  Seconds(0.3f);
  EXPECT_EQ(game->State, State::Success);
}

TEST_F(LevelEnemyManagerTest, ALevelWhoseFortressFellStaysLostWhenItsLastEnemyIsGone) {
  LevelEnemyManager& spawner = Spawner({Wave({Group(1)})});
  game->StartGame();
  Seconds(1.0f);
  // The loss comes while the enemy is still active, so the end of the waves is reached in a level
  // already lost.
  game->GameOver();
  ASSERT_EQ(Released(spawner).size(), 1u);
  Released(spawner)[0]->gameObject().SetActive(false);
  // Four times the victory delay, so a victory still to come would have arrived by now.
  Seconds(2.0f);
  EXPECT_EQ(game->State, State::GameOver);
  EXPECT_FALSE(store.HasKey("LevelReached")) << "no passed level saved";
  EXPECT_FALSE(store.HasKey("LevelStars1")) << "no stars saved";
}

}  // namespace
