#pragma once

#include <string>

namespace app {

/// How a level played out, as the level scene holds it now: the headless run's summary line
/// and the page's are made from it, so both say the same of the same run.
struct LevelOutcome {
  /// "victory", "game over" or "unfinished".
  const char* result = "unfinished";
  int stars = 0;
  float health = 0.0f;
  float maxHealth = 0.0f;
  int killed = 0;
  int spawned = 0;

  /// Whether the level has ended (won or lost).
  static bool LevelEnded();
  /// Read from the level's objects; "unfinished" with zeros where there is no level.
  static LevelOutcome Read();

  /// "level N: victory, 3 stars, fortress 80/100, 12/12 enemies killed, 61.2 s of game time,
  /// 0 errors, 0 warnings".
  std::string Summary(int level, float gameSeconds, int errors, int warnings) const;
};

}  // namespace app
