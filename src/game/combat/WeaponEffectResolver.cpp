/*
 * Picks one effect for a hit and copies that effect's numbers from the weapon's record; the random
 * draw is left to Roll.
 */
#include "game/combat/WeaponEffectResolver.h"

#include "platform/core/Random.h"

WeaponEffectResolver::Result WeaponEffectResolver::Resolve(const WeaponEffect* record, WEAPON_EFFECT forceEffect) {
  Result result;
  if (record == nullptr) return result;
  // A POISON override on a FREEZE record reads the poison fields, by default 0.1, 5 and 80.
  result.effect = forceEffect != WEAPON_EFFECT::NONE ? forceEffect : record->effectType;
  switch (result.effect) {
    case WEAPON_EFFECT::POISON:
      result.chance = record->poisonChance;
      result.time = record->poisonTime;
      result.damagePerSec = record->poisonDamagePerSec;
      break;
    case WEAPON_EFFECT::FREEZE:
      result.chance = record->freezeChance;
      result.time = record->freezeTime;
      break;
    case WEAPON_EFFECT::LIGHTING:
      // time and damagePerSec stay 0 here.
      result.chance = 1.0f;
      break;
    case WEAPON_EFFECT::NONE:
      break;
  }
  return result;
}

bool WeaponEffectResolver::Roll(float chance) { return TakesHold(chance, rt::Random::value()); }
