#pragma once

#include <cstdint>

/// Which attack a combatant uses.
enum class ATTACKTYPE : int32_t {
  RANGE = 0,
  MELEE = 1,
  THROW = 2,
  NONE = 3,
};
