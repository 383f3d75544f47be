/*
 * Answers queries about the level being played by searching the list afresh each time, so a
 * changed levelPlaying counts at once; a missing entry yields a fallback value.
 */
#include "game/level/GameLevelSetup.h"

#include "game/level/GlobalValue.h"
#include "platform/core/Runtime.h"

void GameLevelSetup::OnCreate() {
  Instance = this;
  rt::Runtime::Current().DontDestroyOnLoad(gameObject());
}

const LevelWave* GameLevelSetup::Current() const {
  // Empty handles are skipped here, yet getTotalLevels still counts them.
  for (const rt::Handle<LevelWave>& entry : levelWaves)
    if (const LevelWave* wave = entry.Get(); wave && wave->level == GlobalValue::Run().levelPlaying) return wave;
  return nullptr;
}

const std::vector<EnemyWave>* GameLevelSetup::GetLevelWave() const {
  const LevelWave* wave = Current();
  return wave ? &wave->Waves : nullptr;
}

int GameLevelSetup::GetCurrentLevelExp() const {
  const LevelWave* wave = Current();
  return wave ? wave->defaultExp : 9999;
}

rt::SpriteRef GameLevelSetup::GetBackground() const {
  const LevelWave* wave = Current();
  return wave ? wave->backgroundSprite : nullptr;
}

int GameLevelSetup::getTotalLevels() const { return static_cast<int>(levelWaves.size()); }

// Compares a level number with a count, so it relies on numbering from 1 without gaps: with 3
// entries, level 3 is final.
bool GameLevelSetup::isFinalLevel() const { return GlobalValue::Run().levelPlaying == getTotalLevels(); }
