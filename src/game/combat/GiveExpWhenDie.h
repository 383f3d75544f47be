#pragma once

#include "platform/core/Behaviour.h"

/// Gives the running level experience when its enemy dies (the enemy calls GiveExp).
class GiveExpWhenDie : public rt::Behaviour {
 public:
  GiveExpWhenDie() { ticks_ = false; }

  /// The experience given is at least expMin and below expMax (equal bounds give that amount).
  int expMin = 5;
  int expMax = 7;

  /// Adds the experience to the level through GameManager; nothing without a manager.
  /// Returns the experience given (also when there is no manager to take it).
  int GiveExp();
};
