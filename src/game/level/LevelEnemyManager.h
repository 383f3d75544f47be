#pragma once

#include <vector>

#include "game/level/EnemySpawn.h"
#include "game/level/EnemyWave.h"
#include "game/level/IListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace rt {
class GameObject;
}

/// The wave spawner: when the level starts it plays the level's waves in order as one
/// routine (waits, creates each enemy at a random spawn point with the group's overrides,
/// releases it 0.1 s later, reports the progress to the HUD), and once everything has been
/// spawned and every spawned enemy is gone it calls Victory, 0.5 s later. It is the only
/// caller of Victory. One per level scene; the enemies become its children.
class LevelEnemyManager : public rt::Behaviour, public IListener {
 public:
  /// The spawner of the current level; set on creation. Test it before use.
  static inline rt::Handle<LevelEnemyManager> Instance;

  /// Where enemies appear; at least one. With none, the spawner's own position is used
  /// (and an error logged once).
  std::vector<rt::Handle<rt::Transform>> spawnPositions;
  /// The waves to play; replaced before the first frame by the level's waves when level
  /// definitions exist.
  std::vector<EnemyWave> EnemyWaves;
  /// Every enemy released, in release order; never pruned.
  std::vector<rt::Handle<rt::GameObject>> listEnemySpawned;
  /// Enemies the level will spawn (groups that name no template count none).
  int totalEnemy = 0;
  /// Enemies released so far.
  int currentSpawn = 0;
  /// Released enemies that have died (called minions are not counted).
  int enemiesKilled = 0;

  void OnCreate() override;
  /// Takes the level's waves and counts the enemies.
  void Start() override;

  /// Starts the spawn routine; a second IPlay (the spawner may be listed twice) does nothing.
  void IPlay() override;
  /// Stops every routine of the spawner.
  void ISuccess() override;
  // The fall of the fortress changes nothing here (no IGameOver): the waves go on.

  /// Whether any released enemy still exists and is active in the scene.
  bool isEnemyAlive() const;
  /// Told by a dying combatant; counts it when this spawner released it.
  void CountDeath(const rt::GameObject& combatant);

 private:
  rt::Routine SpawnWaves();
  /// Creates one enemy of `group` at a random spawn point, overrides applied, inactive.
  rt::GameObject& Create(const EnemySpawn& group);
  rt::Vector3 PickSpawnPoint();
  void Release(rt::GameObject& enemy);

  bool started_ = false;
  // Where the routine is, for a reader of the spawner's state.
  int waveIndex_ = 0;
  int groupIndex_ = 0;
  int enemyIndex_ = 0;
};
