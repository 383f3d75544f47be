#pragma once

#include <functional>
#include <string>

/// One purchase in the shop: the coins and the thing bought are written in one store
/// transaction, so a purchase killed half-way leaves neither (coins are never taken without
/// the item, nor the item given without the coins). A price of 0 or below is refused with
/// an error in the log, and so is any purchase while a reset of the save is under way.
class ShopPurchase {
 public:
  ShopPurchase() = delete;

  enum class Result {
    /// Paid and given.
    Bought,
    /// Fewer coins than the price; nothing changed.
    NotEnoughCoins,
    /// Bad price or a reset under way; logged, nothing changed.
    Refused,
  };

  /// Pays `price` of the saved coins and calls `give` (which writes what is bought) inside
  /// one transaction, with a "purchase" trace line (item, price, coins before and after).
  static Result Buy(const std::string& item, int price, const std::function<void()>& give);
};
