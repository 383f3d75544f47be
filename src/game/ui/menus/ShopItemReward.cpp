/*
 * Sells packs of one boost item and shows how many the player owns. The item type selects the
 * GlobalValue counter that Stock reads and SetStock writes, and also the GameMode price that Start
 * takes over. UseCoin pays through ShopPurchase, and the owned figure is written again after a
 * completed purchase and each time OnEnable runs.
 */
#include "game/ui/menus/ShopItemReward.h"

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/GameMode.h"
#include "game/ui/menus/NotEnoughCoins.h"
#include "game/ui/menus/ShopPurchase.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace {

const char* ItemName(ShopItemReward::ItemType type) {
  switch (type) {
    case ShopItemReward::ItemType::DoubleArrow: return "double_arrow";
    case ShopItemReward::ItemType::Posion: return "poison_arrow";
    case ShopItemReward::ItemType::Freeze: return "freeze_arrow";
  }
  // Reached only by a number outside the enum, since the switch returns for all three of its
  // values.
  return "item";
}

void SetStock(ShopItemReward::ItemType type, int value) {
  switch (type) {
    case ShopItemReward::ItemType::DoubleArrow: GlobalValue::ItemDoubleArrow(value); return;
    case ShopItemReward::ItemType::Posion: GlobalValue::ItemPoison(value); return;
    case ShopItemReward::ItemType::Freeze: GlobalValue::ItemFreeze(value); return;
  }
}

}  // namespace

int ShopItemReward::Stock(ItemType type) {
  switch (type) {
    case ItemType::DoubleArrow: return GlobalValue::ItemDoubleArrow();
    case ItemType::Posion: return GlobalValue::ItemPoison();
    case ItemType::Freeze: return GlobalValue::ItemFreeze();
  }
  return 0;
}

void ShopItemReward::Start() {
  if (GameMode::Instance) {
    switch (itemType) {
      case ItemType::DoubleArrow: coinPrice = GameMode::Instance->doubleArrowPrice; break;
      case ItemType::Posion: coinPrice = GameMode::Instance->poisonArrowPrice; break;
      case ItemType::Freeze: coinPrice = GameMode::Instance->freezeArrowPrice; break;
    }
  }
  UpdateAmount();
  if (rewardedAmountTxt) rewardedAmountTxt->text = "x" + std::to_string(rewardedUnit);
  if (coinTxt) coinTxt->text = std::to_string(coinPrice);
  if (nameTxt) nameTxt->SetKeyOrText(itemName);
}

// The stock can change while the card is disabled, so the figure is read again here.
void ShopItemReward::OnEnable() { UpdateAmount(); }

void ShopItemReward::UpdateAmount() {
  if (currentAmountTxt) currentAmountTxt->SetKey("shop.owned", {std::to_string(Stock(itemType))});
}

void ShopItemReward::UseCoin() {
  // Tested before Buy, so a pack that would give nothing takes no coins.
  if (rewardedUnit <= 0) {
    rt::Log::Error(std::string("Shop: a ") + ItemName(itemType) + " pack gives " + std::to_string(rewardedUnit) +
                   " items; a pack must give at least 1");
    return;
  }
  const ShopPurchase::Result result = ShopPurchase::Buy(ItemName(itemType), coinPrice, [this] {
    // The stock is read inside the purchase, so the pack is added to the count as it stands then:
    // 3 owned and a pack of 5 store 8.
    SetStock(itemType, rt::Mathf::AddClamped(Stock(itemType), rewardedUnit));
  });
  if (result == ShopPurchase::Result::Bought) {
    UpdateAmount();
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundPurchased);
  } else if (result == ShopPurchase::Result::NotEnoughCoins) {
    // A refused purchase reaches neither branch, so the card stays silent and unchanged.
    NotEnoughCoins::React();
  }
}
