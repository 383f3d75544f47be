#pragma once

#include <memory>

#include "game/combat/BODYPART.h"
#include "game/combat/WEAPON_EFFECT.h"
#include "game/combat/WeaponEffect.h"
#include "platform/core/Vector2.h"

namespace rt {
class GameObject;
}

/// What everything that can be hurt implements. A hitter looks it up on the struck object
/// and calls TakeDamage, never knowing the receiver's concrete type.
class ICanTakeDamage {
 public:
  virtual ~ICanTakeDamage() = default;
  /// One hit. `instigator` is the object responsible (may be null); `weaponEffect` is the
  /// weapon's record or null for a plain hit; `forceEffect`, when not NONE, replaces the
  /// record's effect for this hit (WeaponEffectResolver applies the rules).
  virtual void TakeDamage(float damage, rt::Vector2 force, rt::Vector2 hitPoint, rt::GameObject* instigator,
                          BODYPART bodyPart, std::shared_ptr<const WeaponEffect> weaponEffect,
                          WEAPON_EFFECT forceEffect) = 0;
};
