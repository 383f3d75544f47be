#pragma once

#include "game/archers/UpgradedCharacterParameter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The information card of one archer type: its experience price, its damage range with
/// the bought bonus, and three feature icons (white when the type has the feature, a faint
/// shadow otherwise).
class ArcherInformation : public rt::Behaviour {
 public:
  ArcherInformation() { ticks_ = false; }

  rt::Handle<UpgradedCharacterParameter> upgradedCharacterID;
  rt::Handle<rt::Text> priceTxt;
  rt::Handle<rt::Text> damageTxt;
  rt::Handle<rt::Image> doubleIco;
  rt::Handle<rt::Image> iceIco;
  rt::Handle<rt::Image> poisonIco;

  void Start() override;
};
