#pragma once

#include "game/combat/WEAPON_EFFECT.h"
#include "game/combat/WeaponEffect.h"

/// How a receiver reads the effect of a hit: the effect the hit carries, the chance that it
/// takes hold and the durations, all from the weapon's record.
class WeaponEffectResolver {
 public:
  struct Result {
    /// NONE when the hit carries no effect.
    WEAPON_EFFECT effect = WEAPON_EFFECT::NONE;
    /// POISON and FREEZE: the record's chance (0..1). LIGHTING always takes hold and is not
    /// rolled for; its chance reads 1.
    float chance = 0.0f;
    /// POISON and FREEZE: the record's duration in seconds.
    float time = 0.0f;
    /// POISON: the record's damage per one-second tick.
    float damagePerSec = 0.0f;
  };

  /// The effect of a hit. Without a record there is none, whatever `forceEffect` says; a
  /// `forceEffect` other than NONE wins over the record's own effect, and the chance, time
  /// and damage still come from the record.
  static Result Resolve(const WeaponEffect* record, WEAPON_EFFECT forceEffect);
  /// Whether a chance takes hold against a number drawn from [0, 1]: draw <= chance, so a
  /// chance of 1 always holds and a chance of 0 only on a draw of exactly 0.
  static bool TakesHold(float chance, float draw) { return draw <= chance; }
  /// Draws one number from the runtime's random stream and tests it with TakesHold.
  static bool Roll(float chance);
};
