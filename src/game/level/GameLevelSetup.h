#pragma once

#include <vector>

#include "game/level/EnemyWave.h"
#include "game/level/LevelWave.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"

/// The definitions of every level, kept for the whole run (its object survives scene
/// loads). The per-level look-ups concern the level being played, GlobalValue::Run().levelPlaying,
/// and take the first entry with that number.
class GameLevelSetup : public rt::Behaviour {
 public:
  GameLevelSetup() { ticks_ = false; }

  /// The newest definitions; set on creation.
  static inline rt::Handle<GameLevelSetup> Instance;

  /// One entry per level, numbered 1, 2, 3, ... in list order.
  std::vector<rt::Handle<LevelWave>> levelWaves;

  /// The waves of the level being played, or nullptr when no entry has its number.
  const std::vector<EnemyWave>* GetLevelWave() const;
  /// The starting experience of the level being played, or 9999 when no entry has its number.
  int GetCurrentLevelExp() const;
  /// The backdrop of the level being played, or nullptr.
  rt::SpriteRef GetBackground() const;
  /// The number of entries.
  int getTotalLevels() const;
  /// Whether the level being played is the last entry (levelPlaying equals the count).
  bool isFinalLevel() const;

  void OnCreate() override;

 private:
  const LevelWave* Current() const;
};
