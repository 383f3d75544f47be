#include "fortress/LevelOutcome.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/level/GameManager.h"
#include "game/level/LevelEnemyManager.h"
#include "game/level/TheFortrest.h"
#include "game/ui/level/Menu_Victory.h"
#include "platform/core/Runtime.h"

namespace app {

namespace {
using State = GameManager::GameState;
}  // namespace

bool LevelOutcome::LevelEnded() {
  return GameManager::Instance &&
         (GameManager::Instance->State == State::Success || GameManager::Instance->State == State::GameOver);
}

LevelOutcome LevelOutcome::Read() {
  LevelOutcome outcome;
  if (GameManager::Instance) {
    if (GameManager::Instance->State == State::Success) {
      outcome.result = "victory";
    } else if (GameManager::Instance->State == State::GameOver) {
      outcome.result = "game over";
    }
  }
  if (const TheFortrest* fortress = rt::FindObjectOfType<TheFortrest>()) {
    outcome.health = fortress->currentHealth;
    outcome.maxHealth = fortress->maxHealth;
  }
  // The stars the level earned, as its victory line in the trace has them: the panel counts
  // them out one by one, and a run capped by --frames or paused on the panel would report
  // the stars shown so far (a won level with none).
  if (GameManager::Instance && GameManager::Instance->State == State::Success)
    outcome.stars = Menu_Victory::StarsFor(outcome.maxHealth > 0.0f ? outcome.health / outcome.maxHealth : 0.0f);
  if (LevelEnemyManager::Instance) {
    outcome.killed = LevelEnemyManager::Instance->enemiesKilled;
    outcome.spawned = LevelEnemyManager::Instance->currentSpawn;
  }
  return outcome;
}

std::string LevelOutcome::Summary(int level, float gameSeconds, int errors, int warnings) const {
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "level %d: %s, %d star%s, fortress %d/%d, %d/%d enemies killed, %.1f s of game time, %d errors, "
                "%d warnings",
                level, result, stars, stars == 1 ? "" : "s", static_cast<int>(std::ceil(std::max(0.0f, health))),
                static_cast<int>(std::round(maxHealth)), killed, spawned, gameSeconds, errors, warnings);
  return summary;
}

}  // namespace app
