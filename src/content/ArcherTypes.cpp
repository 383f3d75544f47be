/*
 * Turns an economy archer type into what the game uses: Add fills a record component with its
 * price, damage, effect and upgrade steps, while Dress gives an archer object the type's picture,
 * animations, shot sound and arrow count. Look and ShotSound choose the names by the same order of
 * cases, so sight and sound agree.
 */
#include "content/ArcherTypes.h"

#include <memory>

#include "content/ArcherTemplates.h"
#include "content/SoundBank.h"
#include "game/archers/Player_Archer.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "platform/core/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace content {

UpgradedCharacterParameter& ArcherTypes::Add(rt::GameObject& object, const Economy::ArcherType& type) {
  auto& record = object.AddComponent<UpgradedCharacterParameter>();
  record.ID = type.ID;
  record.price = type.price;
  record.criticalDamagePercent = type.criticalDamagePercent;
  record.numberOfArrow = type.numberOfArrow;
  // Each record gets a WeaponEffect of its own, so setting one type's effect and damage leaves the
  // other records alone.
  record.weaponEffect = std::make_shared<WeaponEffect>();
  record.weaponEffect->effectType = type.effect;
  record.weaponEffect->normalDamageMin = type.damageMin;
  record.weaponEffect->normalDamageMax = type.damageMax;
  record.UpgradeSteps = type.steps;
  return record;
}

// The effect is tested before the arrow count: a freezing type with a double shot looks like
// "archer_freeze", yet Dress still gives it two arrows.
std::string ArcherTypes::Look(const Economy::ArcherType& type) {
  if (type.effect == WEAPON_EFFECT::FREEZE) return "archer_freeze";
  if (type.effect == WEAPON_EFFECT::POISON) return "archer_poison";
  if (type.numberOfArrow == NumberArrow::Double) return "archer_double";
  return "archer";
}

std::string ArcherTypes::ShotSound(const Economy::ArcherType& type) {
  if (type.effect == WEAPON_EFFECT::FREEZE) return "bow_shot_freeze";
  if (type.effect == WEAPON_EFFECT::POISON) return "bow_shot_poison";
  if (type.numberOfArrow == NumberArrow::Double) return "bow_shot_double";
  return "bow_shot";
}

// Each component is optional, and one that is missing is skipped. The look must name a sprite set
// with the poses the controller's clips use, such as "archer_poison_idle".
void ArcherTypes::Dress(rt::GameObject& archer, const Economy::ArcherType& type) {
  const std::string look = Look(type);
  if (auto* picture = archer.GetComponent<rt::SpriteRenderer>()) picture->sprite = rt::SpriteLibrary::Get(look + "_idle");
  if (auto* animator = archer.GetComponent<rt::Animator>()) animator->SetController(ArcherTemplates::Controller(look));
  if (auto* shooter = archer.GetComponent<Player_Archer>()) {
    shooter->soundShoot = {SoundBank::Get(ShotSound(type))};
    // The type's record only presents the double shot (shop, information panel); the
    // archer on the field looses two arrows by its own setting.
    shooter->numberArrow = type.numberOfArrow;
  }
}

}  // namespace content
