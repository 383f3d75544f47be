#pragma once

#include <cstdint>

/// What a hit does besides damage; CANKNOCKBACK makes every hit call KnockBack.
enum class HITBEHAVIOR : int32_t {
  NONE = 0,
  CANKNOCKBACK = 1,
};
