/*
 * Turns the level's wave list into enemies on the field and reports the win. Start takes the waves
 * and totals them, then IPlay launches SpawnWaves, which walks waves, groups and enemies: Create
 * makes each one inactive, and Release activates it and adds it to listEnemySpawned. That list
 * then decides when the field is empty and which deaths count. Start has to run before IPlay,
 * since it replaces the waves and resets the progress count.
 */
#include "game/level/LevelEnemyManager.h"

#include "game/combat/Enemy.h"
#include "game/combat/EnemyMeleeAttack.h"
#include "game/combat/EnemyRangeAttack.h"
#include "game/combat/EnemyThrowAttack.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/ui/level/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"

namespace {
constexpr float kReleaseDelay = 0.1f;
constexpr float kAlivePoll = 0.1f;
constexpr float kVictoryDelay = 0.5f;
constexpr const char* kNoSpawnPositions =
    "LevelEnemyManager: no spawnPositions; enemies appear at the spawner's own position";
constexpr const char* kNoTemplate = "LevelEnemyManager: a group names no enemy template; it is skipped";
}  // namespace

void LevelEnemyManager::OnCreate() { Instance = this; }

void LevelEnemyManager::Start() {
  if (GameLevelSetup::Instance) {
    const std::vector<EnemyWave>* waves = GameLevelSetup::Instance->GetLevelWave();
    // With a level setup present its answer always wins: a null result empties the list, even if
    // waves were set on this component.
    EnemyWaves = waves ? *waves : std::vector<EnemyWave>{};
  }
  totalEnemy = 0;
  // Skips the groups SpawnWaves spawns nothing for, so the total suits the progress display:
  // groups of 5 and 3 plus a group of 4 without a template give 8.
  for (const EnemyWave& wave : EnemyWaves)
    for (const EnemySpawn& group : wave.enemySpawns)
      if (group.enemy != nullptr && group.numberEnemy > 0) totalEnemy += group.numberEnemy;
  currentSpawn = 0;
}

void LevelEnemyManager::IPlay() {
  // Listed twice (registered and found by StartGame's search), the spawner hears IPlay twice;
  // the waves are played once.
  if (started_) return;
  started_ = true;
  StartRoutine(SpawnWaves());
}

// Victory is called from inside SpawnWaves, so this can stop the very routine that is running; no
// step follows that call there.
void LevelEnemyManager::ISuccess() { StopAllRoutines(); }

rt::Routine LevelEnemyManager::SpawnWaves() {
  for (waveIndex_ = 0; waveIndex_ < static_cast<int>(EnemyWaves.size()); ++waveIndex_) {
    // Copied: the list could be replaced while the routine waits.
    const EnemyWave wave = EnemyWaves[static_cast<size_t>(waveIndex_)];
    co_await rt::WaitSeconds{wave.wait};
    rt::Trace::Emit("wave", {{"index", waveIndex_}});
    for (groupIndex_ = 0; groupIndex_ < static_cast<int>(wave.enemySpawns.size()); ++groupIndex_) {
      // Refers into the local copy of the wave, which lives as long as the routine, so it stays
      // valid across the waits below.
      const EnemySpawn& group = wave.enemySpawns[static_cast<size_t>(groupIndex_)];
      // The group's wait is spent before the template test, so a skipped group still delays the
      // ones after it.
      co_await rt::WaitSeconds{group.wait};
      if (group.enemy == nullptr) {
        if (group.numberEnemy > 0) rt::Log::Error(kNoTemplate);
        continue;
      }
      for (enemyIndex_ = 0; enemyIndex_ < group.numberEnemy; ++enemyIndex_) {
        // Held by handle because the enemy may be destroyed during the wait; it is then neither
        // released nor counted in currentSpawn.
        rt::Handle<rt::GameObject> enemy(&Create(group));
        co_await rt::WaitSeconds{kReleaseDelay};
        if (enemy) Release(*enemy);
        // Adds to the release delay, and also follows the last enemy: with a rate of 0.5, three
        // enemies take about 1.8 s before the next group's wait begins.
        co_await rt::WaitSeconds{group.rate};
      }
    }
  }
  while (isEnemyAlive()) co_await rt::WaitSeconds{kAlivePoll};
  co_await rt::WaitSeconds{kVictoryDelay};
  if (GameManager::Instance) GameManager::Instance->Victory();
}

rt::Vector3 LevelEnemyManager::PickSpawnPoint() {
  if (spawnPositions.empty()) {
    // The log's own count of this message serves as the "already reported" flag, so later picks
    // stay silent.
    if (rt::Log::Count(rt::LogLevel::Error, kNoSpawnPositions) == 0) rt::Log::Error(kNoSpawnPositions);
    return transform().position();
  }
  // The result is used as an index unchecked, which relies on the upper bound being left out:
  // three points give 0, 1 or 2.
  const int pick = rt::Random::Range(0, static_cast<int>(spawnPositions.size()));
  const rt::Handle<rt::Transform>& point = spawnPositions[static_cast<size_t>(pick)];
  // A spawn point that no longer exists falls back to the spawner's own position.
  return point ? point->position() : transform().position();
}

rt::GameObject& LevelEnemyManager::Create(const EnemySpawn& group) {
  const rt::Vector3 at = PickSpawnPoint();
  rt::GameObject& made = rt::Instantiate(*group.enemy, {at.x, at.y, 0.0f}, rt::Quaternion::identity());
  auto* enemy = made.GetComponent<Enemy>();
  float attackDamage = 0.0f;
  if (enemy != nullptr) {
    // Overrides apply only above zero, so a group leaves a field at 0 to keep the template's
    // value.
    if (group.customHealth > 0) enemy->health = group.customHealth;
    if (group.customSpeed > 0.0f) enemy->walkSpeed = group.customSpeed;
    auto* range = made.GetComponent<EnemyRangeAttack>();
    auto* melee = made.GetComponent<EnemyMeleeAttack>();
    auto* thrown = made.GetComponent<EnemyThrowAttack>();
    if (group.customAttackDmg > 0.0f) {
      if (range) range->damage = group.customAttackDmg;
      if (melee) melee->dealDamage = group.customAttackDmg;
      if (thrown) thrown->damage = group.customAttackDmg;
    }
    // Read after the overrides and used only for the trace; with several attacks the last one
    // found wins, thrown over melee over range.
    if (range) attackDamage = range->damage;
    if (melee) attackDamage = melee->dealDamage;
    if (thrown) attackDamage = thrown->damage;
  }
  made.SetActive(false);
  made.transform().SetParent(&transform(), true);
  rt::Trace::Emit("spawn", {{"enemy", rt::Trace::Id(made)},
                            {"template", group.enemy->name()},
                            {"x", at.x},
                            {"y", at.y},
                            {"health", enemy ? enemy->health : 0},
                            {"speed", enemy ? enemy->walkSpeed : 0.0f},
                            {"damage", attackDamage}});
  return made;
}

void LevelEnemyManager::Release(rt::GameObject& enemy) {
  enemy.SetActive(true);
  listEnemySpawned.emplace_back(&enemy);
  ++currentSpawn;
  rt::Trace::Emit("release", {{"enemy", rt::Trace::Id(enemy)}, {"current", currentSpawn}, {"total", totalEnemy}});
  if (MenuManager::Instance)
    MenuManager::Instance->UpdateEnemyWavePercent(static_cast<float>(currentSpawn), static_cast<float>(totalEnemy));
}

bool LevelEnemyManager::isEnemyAlive() const {
  // A destroyed enemy fails the handle test and a deactivated one the activity test, so either way
  // of leaving the field counts as gone.
  for (const rt::Handle<rt::GameObject>& enemy : listEnemySpawned)
    if (enemy && enemy->activeInHierarchy()) return true;
  return false;
}

void LevelEnemyManager::CountDeath(const rt::GameObject& combatant) {
  for (const rt::Handle<rt::GameObject>& enemy : listEnemySpawned) {
    if (enemy.Get() == &combatant) {
      // Nothing marks the entry as counted, so each death must be reported only once.
      ++enemiesKilled;
      return;
    }
  }
}
