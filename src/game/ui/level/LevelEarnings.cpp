#include "game/ui/level/LevelEarnings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"
#include "platform/core/Runtime.h"

void LevelEarnings::Start() {
  if (coinsTxt) coinsTxt->text = "+" + std::to_string(std::max(0, GlobalValue::SavedCoins() - coinsAtStart));
  if (!healthTxt) return;
  const TheFortrest* fortress = rt::FindObjectOfType<TheFortrest>();
  const float ratio = fortress != nullptr && fortress->maxHealth > 0.0f ? fortress->currentHealth / fortress->maxHealth : 0.0f;
  // Rounded up: a star is given for more than its share (strictly), so 80.2 % reads 81 %
  // beside the third star and exactly 80 % reads 80 % without it.
  healthTxt->text = std::to_string(static_cast<int>(std::ceil(std::clamp(ratio, 0.0f, 1.0f) * 100.0f))) + "%";
}
