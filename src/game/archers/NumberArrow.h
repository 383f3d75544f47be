#pragma once

#include <cstdint>

/// Arrows per archer shot.
enum class NumberArrow : int32_t {
  Single = 0,
  Double = 1,
};
