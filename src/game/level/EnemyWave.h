#pragma once

#include <vector>

#include "game/level/EnemySpawn.h"

/// One wave of a level: a wait, then its groups in order.
struct EnemyWave {
  /// Seconds (scaled) before the wave begins.
  float wait = 3.0f;
  std::vector<EnemySpawn> enemySpawns;
};
