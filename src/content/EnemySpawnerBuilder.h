#pragma once

namespace rt {
class Runtime;
}
class LevelEnemyManager;

namespace content {

/// The enemies' side of the level scene: the ground they walk on (unless the scene has one
/// already), the barrier at the fortress that no enemy walks past, and the wave spawner
/// "LevelEnemyManager" with its spawn points off the right edge of the screen.
class EnemySpawnerBuilder {
 public:
  EnemySpawnerBuilder() = delete;

  /// The height of the ground's surface, where the fortress stands.
  static constexpr float kGroundTop = -3.2f;

  static LevelEnemyManager& Build(rt::Runtime& runtime);
};

}  // namespace content
