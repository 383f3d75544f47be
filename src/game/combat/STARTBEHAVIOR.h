#pragma once

#include <cstdint>

/// How a combatant enters the battlefield.
enum class STARTBEHAVIOR : int32_t {
  NONE = 0,
  BURROWUP = 1,
  PARACHUTE = 2,
  WALK_RIGHT = 3,
  WALK_LEFT = 4,
};
