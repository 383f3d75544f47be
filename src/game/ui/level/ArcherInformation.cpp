/*
 * Fills an archer type's card once, at start, from its parameter object; without one the widgets
 * stay as they are.
 */
#include "game/ui/level/ArcherInformation.h"

#include <string>

namespace {

void Mark(const rt::Handle<rt::Image>& icon, bool has) {
  if (icon) icon->color = has ? rt::Color::white() : rt::Color{0.0f, 0.0f, 0.0f, 0.25f};
}

}  // namespace

void ArcherInformation::Start() {
  if (!upgradedCharacterID) return;
  const UpgradedCharacterParameter& type = *upgradedCharacterID;
  if (priceTxt) priceTxt->SetKey("info.price", {std::to_string(type.price)});
  // A type without a weapon effect counts as NONE, which leaves the ice and poison icons faint.
  const WEAPON_EFFECT effect = type.weaponEffect ? type.weaponEffect->effectType : WEAPON_EFFECT::NONE;
  if (damageTxt && type.weaponEffect) {
    // The bonus shifts both ends alike: 10 to 14 with bonus 3 reads 13 to 17.
    const int bonus = type.UpgradeRangeDamage();
    damageTxt->SetKey("info.damage", {std::to_string(type.weaponEffect->normalDamageMin + bonus),
                                      std::to_string(type.weaponEffect->normalDamageMax + bonus)});
  }
  Mark(doubleIco, type.numberOfArrow == NumberArrow::Double);
  Mark(iceIco, effect == WEAPON_EFFECT::FREEZE);
  Mark(poisonIco, effect == WEAPON_EFFECT::POISON);
}
