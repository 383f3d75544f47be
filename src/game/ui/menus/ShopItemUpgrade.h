#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The fortress wall card: up to `maxUpgrade` purchases at one price. Each purchase counts
/// one more wall upgrade (which picks the fortress's next wall level) and adds
/// `StrongPerUpgrade` to the saved extra health.
class ShopItemUpgrade : public rt::Behaviour {
 public:
  ShopItemUpgrade() { ticks_ = false; }

  std::string itemName = "ITEM NAME";
  std::string infor = "information for item";
  int maxUpgrade = 5;
  std::vector<rt::Handle<rt::Image>> upgradeDots;
  std::string dotImageOn;
  std::string dotImageOff;
  rt::Handle<rt::Text> nameTxt;
  rt::Handle<rt::Text> inforTxt;
  /// Price of each purchase; replaced by GameMode's upgradeFortressPrice when that exists.
  int coinPrice = 1;
  rt::Handle<rt::Text> coinTxt;
  rt::Handle<rt::Button> upgradeButton;
  /// Added to the saved StrongWallExtra per purchase; a negative value is refused.
  float StrongPerUpgrade = 0.2f;

  /// Buys one wall upgrade, or plays the not-enough-coins reaction.
  void Upgrade();

  void Start() override;

 private:
  void Refresh();
};
