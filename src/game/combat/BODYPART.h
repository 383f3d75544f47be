#pragma once

#include <cstdint>

/// Which part of a receiver a hit struck. Every hitter passes NONE; receivers record it and
/// no damage depends on it.
enum class BODYPART : int32_t {
  NONE = 0,
  HEAD = 1,
  BODY = 2,
  LEG_LEFT = 3,
  LEG_RIGHT = 4,
  KNEE_LEFT = 5,
  KNEE_RIGHT = 6,
};
