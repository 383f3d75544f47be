#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

/// The victory panel's account of the level, written when the panel first shows: the coins
/// the level earned (the saved coins gained since the level was made: dead enemies' coins
/// and the drops picked up) and the fortress's health left, which gave the stars.
class LevelEarnings : public rt::Behaviour {
 public:
  LevelEarnings() { ticks_ = false; }

  /// "+" and the coins earned.
  rt::Handle<rt::Text> coinsTxt;
  /// The fortress's health left, a whole percentage of its full health.
  rt::Handle<rt::Text> healthTxt;
  /// Saved coins when the level was made; set by the level's builder (the panel is
  /// inactive until the level ends, so none of its hooks runs before).
  int coinsAtStart = 0;

  /// Writes both texts.
  void Start() override;
};
