#pragma once

#include <cstdint>

/// What a combatant is doing. DEATH is final; HIT is never entered.
enum class ENEMYSTATE : int32_t {
  SPAWNING = 0,
  IDLE = 1,
  ATTACK = 2,
  WALK = 3,
  HIT = 4,
  DEATH = 5,
};
