#include "content/ArcherTypes.h"

#include <memory>

#include "game/archers/UpgradedCharacterParameter.h"
#include "platform/core/GameObject.h"

namespace content {

UpgradedCharacterParameter& ArcherTypes::Add(rt::GameObject& object, const Economy::ArcherType& type) {
  auto& record = object.AddComponent<UpgradedCharacterParameter>();
  record.ID = type.ID;
  record.price = type.price;
  record.criticalDamagePercent = type.criticalDamagePercent;
  record.numberOfArrow = type.numberOfArrow;
  record.weaponEffect = std::make_shared<WeaponEffect>();
  record.weaponEffect->effectType = type.effect;
  record.weaponEffect->normalDamageMin = type.damageMin;
  record.weaponEffect->normalDamageMax = type.damageMax;
  record.UpgradeSteps = type.steps;
  return record;
}

}  // namespace content
