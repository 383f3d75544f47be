#pragma once

#include <string>
#include <vector>

#include "game/archers/UpgradedCharacterParameter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// The card of one archer type: its damage and critical chance, and the next upgrade step
/// for sale at that step's price. With too few coins its buy button does nothing.
class ShopCharacterUpgrade : public rt::Behaviour {
 public:
  ShopCharacterUpgrade() { ticks_ = false; }

  rt::Handle<UpgradedCharacterParameter> characterID;
  rt::Handle<rt::Text> currentRangeDamage;
  rt::Handle<rt::Text> upgradeRangeDamageStep;
  rt::Handle<rt::Text> currentCritical;
  rt::Handle<rt::Text> upgradeCriticleStep;
  rt::Handle<rt::Text> price;
  /// The first progress dot, and the template of the others made before the first frame.
  rt::Handle<rt::GameObject> dot;
  rt::Handle<rt::GameObject> dotHoder;
  std::vector<rt::Handle<rt::Image>> upgradeDots;
  std::string dotImageOn;
  std::string dotImageOff;
  rt::Handle<rt::GameObject> doubleArrow;
  rt::Handle<rt::GameObject> poisonFX;
  rt::Handle<rt::GameObject> freezeFX;

  /// Buys the type's next step when the coins suffice.
  void Upgrade();

  void Start() override;

 private:
  void Refresh();
};
