#pragma once

#include <string>
#include <vector>

#include "game/level/EnemyWave.h"

namespace content {

/// One level as the level data file describes it, its enemy templates already found.
struct LevelDefinition {
  int level = 1;
  int defaultExp = 200;
  /// Sprite name of the backdrop (a file under assets/sprites, without ".svg").
  std::string backgroundSprite;
  std::vector<EnemyWave> Waves;
};

}  // namespace content
