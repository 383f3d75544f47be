#pragma once

#include <vector>

#include "game/level/EnemyWave.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

/// The definition of one level, on a child object "Level <number>" of the GameLevelSetup
/// object.
class LevelWave : public rt::Behaviour {
 public:
  LevelWave() { ticks_ = false; }

  /// The level number this entry describes.
  int level = 1;
  /// Experience the player starts the level with.
  int defaultExp = 200;
  /// The battlefield's backdrop; none when the picture is missing.
  rt::SpriteRef backgroundSprite;
  /// The waves in play order.
  std::vector<EnemyWave> Waves;
};
