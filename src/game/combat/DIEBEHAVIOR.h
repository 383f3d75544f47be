#pragma once

#include <cstdint>

/// How a combatant leaves at death; BLOWUP makes a killing hit an explosion.
enum class DIEBEHAVIOR : int32_t {
  NORMAL = 0,
  DESTROY = 1,
  BLOWUP = 2,
};
