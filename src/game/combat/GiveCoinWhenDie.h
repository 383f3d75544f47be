#pragma once

#include "platform/core/Behaviour.h"

/// Gives the player saved coins when its enemy dies (the enemy calls GiveCoin).
class GiveCoinWhenDie : public rt::Behaviour {
 public:
  GiveCoinWhenDie() { ticks_ = false; }

  /// The coins given are at least coinGiveMin and below coinGiveMax (equal bounds give that
  /// number).
  int coinGiveMin = 5;
  int coinGiveMax = 10;

  /// Plays the coin sound, adds the coins to the saved coins at once (kept even if the level
  /// is lost) and floats the number over this object.
  /// Returns the coins given.
  int GiveCoin();
};
