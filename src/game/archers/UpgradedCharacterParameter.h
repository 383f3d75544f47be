#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/archers/NumberArrow.h"
#include "game/archers/UpgradeStep.h"
#include "game/combat/WeaponEffect.h"
#include "platform/core/Behaviour.h"

/// An archer type: its weapon, its price in a level and its upgrade state that survives
/// restarts. The three upgrade values live in the save store under keys made of `ID` and
/// a suffix; every read goes to the store and every write goes straight to it.
class UpgradedCharacterParameter : public rt::Behaviour {
 public:
  UpgradedCharacterParameter() { ticks_ = false; }

  /// Prefix of the type's store keys; two components with one ID share their values.
  std::string ID = "unique ID";
  /// Experience price of an archer of this type in a level.
  int32_t price = 50;
  /// Critical percentage until the first step is bought (the stored value's default).
  float criticalDamagePercent = 10.0f;
  NumberArrow numberOfArrow = NumberArrow::Single;
  /// The type's weapon; archers of the type adopt this very record.
  std::shared_ptr<WeaponEffect> weaponEffect;
  /// The purchasable steps in buying order.
  std::vector<UpgradeStep> UpgradeSteps;

  /// The index of the next step to buy, or -1 when every step is bought. A stored counter
  /// outside the steps (beyond the last, or negative) reads as -1.
  int CurrentUpgrade() const;
  /// Stores the step counter as given.
  void CurrentUpgrade(int value);
  /// The stored range-damage bonus (0 when absent).
  int UpgradeRangeDamage() const;
  void UpgradeRangeDamage(int value);
  /// The stored critical percentage (criticalDamagePercent when absent).
  float UpgradeCriticalDamage() const;
  void UpgradeCriticalDamage(float value);

  /// Applies the next step: adds its damage and critical to the stored values, then counts
  /// it. Does nothing when fully upgraded. Takes no payment; the caller pays first.
  void UpgradeCharacter();
};
