#pragma once

#include <cstdint>

/// The medium a combatant belongs to; carried as data, no behaviour depends on it.
enum class ENEMYTYPE : int32_t {
  ONGROUND = 0,
  INWATER = 1,
  FLY = 2,
};
