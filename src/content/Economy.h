#pragma once

#include <string>
#include <vector>

#include "game/archers/NumberArrow.h"
#include "game/archers/UpgradeStep.h"
#include "game/combat/WEAPON_EFFECT.h"
#include "game/ui/menus/ShopItemReward.h"

namespace content {

/// The game's economy, read from assets/economy.json (EconomyFile): what the shop sells and
/// for how much, the fortress's wall levels, and the archer types with their upgrade steps.
struct Economy {
  /// One archer type: what its UpgradedCharacterParameter is made of.
  struct ArcherType {
    std::string ID;
    /// Shown on the shop card.
    std::string name;
    /// Experience price in a level.
    int price = 50;
    float criticalDamagePercent = 10.0f;
    NumberArrow numberOfArrow = NumberArrow::Single;
    WEAPON_EFFECT effect = WEAPON_EFFECT::NONE;
    int damageMin = 30;
    int damageMax = 50;
    std::vector<UpgradeStep> steps;
  };
  /// One boost pack of the shop.
  struct Pack {
    ShopItemReward::ItemType item = ShopItemReward::ItemType::DoubleArrow;
    std::string name;
    int price = 1;
    int amount = 1;
  };

  /// Price of each wall upgrade.
  int wallPrice = 300;
  /// Coins a watched rewarded video pays (the file may leave it out: the ad coordinator's own 5).
  int videoReward = 5;
  /// An interstitial is due at every this-many level ends (the file may leave it out: the ad
  /// coordinator's own 1).
  int interstitialEvery = 1;
  /// Extra health share added per wall upgrade, on top of the wall level it selects.
  float wallExtraPerUpgrade = 0.05f;
  /// Base health of each wall level: entry n is the fortress after n upgrades, so there is
  /// one more entry than there are upgrades for sale.
  std::vector<float> wallLevels;
  std::vector<Pack> packs;
  std::vector<ArcherType> archers;

  /// Number of wall upgrades for sale (wallLevels.size() - 1).
  int wallMaxUpgrade() const { return wallLevels.empty() ? 0 : static_cast<int>(wallLevels.size()) - 1; }
  /// The archer type with this ID, or nullptr.
  const ArcherType* FindArcher(const std::string& id) const;
  /// The pack of this item, or nullptr.
  const Pack* FindPack(ShopItemReward::ItemType item) const;

  /// The economy of the run: the one EconomyFile::LoadCurrent read, or, when none was read
  /// yet, the economy asset read now (a bad file is logged and the built-in fallback,
  /// every list empty, is used).
  static const Economy& Current();
  static void SetCurrent(Economy economy);
};

}  // namespace content
