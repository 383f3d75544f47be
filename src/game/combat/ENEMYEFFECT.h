#pragma once

#include <cstdint>

/// The one status effect a combatant suffers. A lightning stun is recorded as FREEZE;
/// EXPLOSION marks a combatant that blows up at death.
enum class ENEMYEFFECT : int32_t {
  NONE = 0,
  BURNING = 1,
  FREEZE = 2,
  SHOKING = 3,
  POISON = 4,
  EXPLOSION = 5,
};
