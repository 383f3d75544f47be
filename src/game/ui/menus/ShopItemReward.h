#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

/// A pack of one boost item for coins.
class ShopItemReward : public rt::Behaviour {
 public:
  ShopItemReward() { ticks_ = false; }

  enum class ItemType : int { DoubleArrow = 0, Posion = 1, Freeze = 2 };

  std::string itemName = "ITEM NAME";
  ItemType itemType = ItemType::DoubleArrow;
  /// Items per purchase; 0 or below is refused.
  int rewardedUnit = 1;
  rt::Handle<rt::Text> nameTxt;
  rt::Handle<rt::Text> rewardedAmountTxt;
  rt::Handle<rt::Text> currentAmountTxt;
  /// Price of one pack; replaced from GameMode by itemType when that exists.
  int coinPrice = 1;
  rt::Handle<rt::Text> coinTxt;

  /// Buys one pack, or plays the not-enough-coins reaction.
  void UseCoin();

  /// The saved stock of `type`.
  static int Stock(ItemType type);

  void Start() override;
  void OnEnable() override;

 private:
  void UpdateAmount();
};
