/*
 * Checks a purchase, then takes the coins and gives the item within one store transaction. The
 * checks run first, so a purchase turned down has written nothing.
 */
#include "game/ui/menus/ShopPurchase.h"

#include "game/level/GlobalValue.h"
#include "game/ui/menus/SaveReset.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTransaction.h"

ShopPurchase::Result ShopPurchase::Buy(const std::string& item, int price, const std::function<void()>& give) {
  if (price <= 0) {
    rt::Log::Error("Shop: " + item + " has a price of " + std::to_string(price) + "; prices must be above 0");
    return Result::Refused;
  }
  if (SaveReset::IsPending()) {
    rt::Log::Info("Shop: " + item + " not bought, the save is being reset");
    return Result::Refused;
  }
  const int before = GlobalValue::SavedCoins();
  // Having exactly the price is enough: 50 coins buy a pack for 50 and leave 0.
  if (before < price) return Result::NotEnoughCoins;

  // Opened before the first write so that the payment and whatever `give` saves are committed
  // together.
  rt::StoreTransaction tx(rt::Store::Current());
  GlobalValue::SavedCoins(before - price);
  if (give) give();
  if (!tx.Commit()) rt::Log::Error("Shop: the save file could not take the purchase of " + item + "; it is tried again");
  rt::Trace::Emit("purchase",
                  {{"item", item}, {"price", price}, {"coins_before", before}, {"coins_after", GlobalValue::SavedCoins()}});
  return Result::Bought;
}
