#pragma once

#include <cstdint>

#include "game/combat/WEAPON_EFFECT.h"

/// A weapon's effect and base damage. Shared by reference (std::shared_ptr) between the
/// weapon's owner, its projectiles and the receivers of its hits; receivers only read it.
struct WeaponEffect {
  WEAPON_EFFECT effectType = WEAPON_EFFECT::NONE;
  int32_t normalDamageMin = 30;
  int32_t normalDamageMax = 50;
  /// Probability 0..1 that a poison hit takes hold.
  float poisonChance = 0.1f;
  /// Seconds of poison.
  float poisonTime = 5.0f;
  float poisonDamagePerSec = 80.0f;
  /// Probability 0..1 that a freeze hit takes hold.
  float freezeChance = 0.1f;
  /// Seconds of freeze.
  float freezeTime = 5.0f;
};
