/*
 * Sells wall upgrades up to maxUpgrade and shows the number bought as a row of dots. The count is
 * kept in GlobalValue, not on the card, so Refresh and Upgrade each read it afresh. Upgrade pays
 * through ShopPurchase and redraws the card only once the purchase is complete.
 */
#include "game/ui/menus/ShopItemUpgrade.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/GameMode.h"
#include "game/ui/menus/NotEnoughCoins.h"
#include "game/ui/menus/ShopPurchase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void ShopItemUpgrade::Start() {
  if (GameMode::Instance) coinPrice = GameMode::Instance->upgradeFortressPrice;
  if (nameTxt) nameTxt->SetKeyOrText(itemName);
  if (inforTxt) inforTxt->SetKeyOrText(infor);
  if (coinTxt) coinTxt->text = std::to_string(coinPrice);
  // Has to come after the price is written, because at the maximum Refresh replaces that number
  // with "shop.max".
  Refresh();
}

void ShopItemUpgrade::Refresh() {
  int n = GlobalValue::UpgradeStrongWall();
  if (n >= maxUpgrade) {
    if (coinTxt) coinTxt->SetKey("shop.max");
    if (upgradeButton) {
      upgradeButton->interactable = false;
      if (rt::Image* face = upgradeButton->gameObject().GetComponent<rt::Image>()) face->SetEnabled(false);
    }
    // A saved count above the maximum is drawn as the maximum: 7 of 5 lights five dots.
    n = maxUpgrade;
  }
  for (size_t k = 0; k < upgradeDots.size(); ++k) {
    const rt::Handle<rt::Image>& dot = upgradeDots[k];
    if (!dot) continue;
    dot->sprite = static_cast<int>(k) < n ? dotImageOn : dotImageOff;
    // Surplus dots are hidden: with eight dots and a maximum of 5, indices 5 to 7 go.
    if (static_cast<int>(k) >= maxUpgrade) dot->gameObject().SetActive(false);
  }
}

void ShopItemUpgrade::Upgrade() {
  if (StrongPerUpgrade < 0.0f) {
    rt::Log::Error("Shop: the wall upgrade adds " + std::to_string(StrongPerUpgrade) + "; it must not be negative");
    return;
  }
  // The locked button keeps the count within the maximum; a press by code past it is refused
  // too, so no coins go for nothing.
  if (GlobalValue::UpgradeStrongWall() >= maxUpgrade) return;
  const ShopPurchase::Result result = ShopPurchase::Buy("wall", coinPrice, [this] {
    // The count and the extra health change in the same purchase, so they stay in step.
    GlobalValue::UpgradeStrongWall(GlobalValue::UpgradeStrongWall() + 1);
    GlobalValue::StrongWallExtra(GlobalValue::StrongWallExtra() + StrongPerUpgrade);
  });
  if (result == ShopPurchase::Result::Bought) {
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundUpgrade);
    Refresh();
  } else if (result == ShopPurchase::Result::NotEnoughCoins) {
    NotEnoughCoins::React();
  }
}
