#pragma once

#include <cstdint>

/// One upgrade step of an archer type, bought in the shop.
struct UpgradeStep {
  /// Coin price of the step.
  int32_t price = 0;
  /// Added to the type's range-damage bonus when bought.
  int32_t rangeDamageStep = 0;
  /// Percentage points added to the type's critical percentage when bought.
  int32_t criticalStep = 0;
};
