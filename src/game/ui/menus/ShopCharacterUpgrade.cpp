/*
 * Fills the shop card of one archer type and sells that type's next upgrade step. Start sets the
 * effect icons and builds the row of dots, then Refresh writes the figures, the price and the dot
 * sprites. Upgrade pays through ShopPurchase and calls Refresh again only after a completed
 * purchase. The card keeps no level of its own: CurrentUpgrade gives the index of the next step,
 * and a negative value means that none is left.
 */
#include "game/ui/menus/ShopCharacterUpgrade.h"

#include <sstream>

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/ShopPurchase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace {

void SetActive(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

// The float in its shortest general form: 10 -> "10", 12.5 -> "12.5".
std::string General(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void ShopCharacterUpgrade::Start() {
  if (!characterID) return;
  const UpgradedCharacterParameter& type = *characterID;
  const WEAPON_EFFECT effect = type.weaponEffect ? type.weaponEffect->effectType : WEAPON_EFFECT::NONE;
  SetActive(doubleArrow, type.numberOfArrow == NumberArrow::Double);
  SetActive(poisonFX, effect == WEAPON_EFFECT::POISON);
  SetActive(freezeFX, effect == WEAPON_EFFECT::FREEZE);

  // Dots listed beforehand are dropped and the row is rebuilt from the template, so that dot k
  // stands for step k.
  upgradeDots.clear();
  if (dot) {
    upgradeDots.emplace_back(dot->GetComponent<rt::Image>());
    rt::Runtime& runtime = rt::Runtime::Current();
    rt::Transform* holder = dotHoder ? &dotHoder->transform() : dot->transform().parent();
    // Each copy sits one dot further along, so the row reads left to right.
    const rt::RectTransform* first = dot->GetComponent<rt::RectTransform>();
    // Counts from 1 because the template itself is dot 0: five steps need four copies.
    for (size_t i = 1; i < type.UpgradeSteps.size(); ++i) {
      rt::GameObject& copy = runtime.CreateObject(dot->name, holder);
      if (first) {
        auto& rect = copy.AddComponent<rt::RectTransform>();
        rect.anchorMin = first->anchorMin;
        rect.anchorMax = first->anchorMax;
        rect.sizeDelta = first->sizeDelta;
        rect.anchoredPosition = first->anchoredPosition;
        // One place is the dot's width plus a gap of 8. With a width of 20, the copy for i = 2
        // stands 56 to the right of the template.
        rect.anchoredPosition.x += (first->sizeDelta.x + 8.0f) * static_cast<float>(i);
      }
      auto& image = copy.AddComponent<rt::Image>();
      if (const rt::Image* source = dot->GetComponent<rt::Image>()) {
        image.color = source->color;
        image.raycastTarget = source->raycastTarget;
      }
      upgradeDots.emplace_back(&image);
    }
  }
  Refresh();
}

void ShopCharacterUpgrade::Refresh() {
  if (!characterID) return;
  const UpgradedCharacterParameter& type = *characterID;
  const int bonus = type.UpgradeRangeDamage();
  // The bonus raises both ends of the range: 10 to 14 with a bonus of 3 reads 13 to 17.
  if (currentRangeDamage && type.weaponEffect)
    currentRangeDamage->SetKey("shop.damage", {std::to_string(type.weaponEffect->normalDamageMin + bonus),
                                               std::to_string(type.weaponEffect->normalDamageMax + bonus)});
  if (currentCritical) currentCritical->SetKey("shop.critical", {General(type.UpgradeCriticalDamage())});

  const int next = type.CurrentUpgrade();
  // The index of the next step is also the number of steps bought: 2 lights dots 0 and 1. With no
  // step left, the whole row is lit.
  const int bought = next < 0 ? static_cast<int>(upgradeDots.size()) : next;
  if (next < 0) {
    if (price) price->SetKey("shop.max");
    if (upgradeRangeDamageStep) upgradeRangeDamageStep->gameObject().SetActive(false);
    if (upgradeCriticleStep) upgradeCriticleStep->gameObject().SetActive(false);
  } else {
    const UpgradeStep& step = type.UpgradeSteps[static_cast<size_t>(next)];
    if (price) price->text = std::to_string(step.price);
    if (upgradeRangeDamageStep) upgradeRangeDamageStep->text = "+" + std::to_string(step.rangeDamageStep);
    if (upgradeCriticleStep) upgradeCriticleStep->text = "+" + std::to_string(step.criticalStep);
  }
  for (size_t k = 0; k < upgradeDots.size(); ++k)
    if (upgradeDots[k]) upgradeDots[k]->sprite = static_cast<int>(k) < bought ? dotImageOn : dotImageOff;
}

void ShopCharacterUpgrade::Upgrade() {
  if (!characterID) return;
  UpgradedCharacterParameter& type = *characterID;
  const int next = type.CurrentUpgrade();
  if (next < 0) return;
  const int cost = type.UpgradeSteps[static_cast<size_t>(next)].price;
  // The step is counted from 1 in the item's name, so index 0 becomes "step 1". The cost was read
  // beforehand, because UpgradeCharacter runs inside the purchase and may change which step is
  // next.
  const ShopPurchase::Result result =
      ShopPurchase::Buy(type.ID + " step " + std::to_string(next + 1), cost, [&type] { type.UpgradeCharacter(); });
  if (result != ShopPurchase::Result::Bought) return;
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundUpgrade);
  Refresh();
}
