#pragma once

#include <memory>

#include "game/combat/WeaponEffect.h"
#include "platform/core/Vector2.h"

namespace rt {
class GameObject;
}

/// The contract of receivers whose body parts are hit separately; projectiles fall back to
/// it when the struck object has no ICanTakeDamage.
class ICanTakeDamageBodyPart {
 public:
  virtual ~ICanTakeDamageBodyPart() = default;
  /// One hit; the three percentages are the chances of pushing back, knocking down and
  /// shocking the receiver.
  virtual void TakeDamage(float damage, rt::Vector2 force, rt::Vector2 hitPosition, rt::GameObject* instigator,
                          std::shared_ptr<const WeaponEffect> weaponEffect, float pushBackPercent,
                          float knockDownRagdollPercent, float shockPercent) = 0;
};
