#include "game/archers/UpgradedCharacterParameter.h"

#include "platform/store/Store.h"

// The counter's suffix says "Health" although it counts damage and critical steps; saved
// games depend on the key, so it stays.
static const char* const kCurrentUpgradeSuffix = "upgradeHealthCurrent";
static const char* const kRangeDamageSuffix = "UpgradeRangeDamage";
static const char* const kCriticalDamageSuffix = "UpgradeCriticalDamage";

int UpgradedCharacterParameter::CurrentUpgrade() const {
  const int stored = rt::Store::Current().GetInt(ID + kCurrentUpgradeSuffix, 0);
  // A negative counter (a damaged store or a direct write) would index before the first
  // step; it counts as fully upgraded like one beyond the last.
  if (stored < 0 || stored >= static_cast<int>(UpgradeSteps.size())) return -1;
  return stored;
}

void UpgradedCharacterParameter::CurrentUpgrade(int value) {
  rt::Store::Current().SetInt(ID + kCurrentUpgradeSuffix, value);
}

int UpgradedCharacterParameter::UpgradeRangeDamage() const {
  return rt::Store::Current().GetInt(ID + kRangeDamageSuffix, 0);
}

void UpgradedCharacterParameter::UpgradeRangeDamage(int value) {
  rt::Store::Current().SetInt(ID + kRangeDamageSuffix, value);
}

float UpgradedCharacterParameter::UpgradeCriticalDamage() const {
  return rt::Store::Current().GetFloat(ID + kCriticalDamageSuffix, criticalDamagePercent);
}

void UpgradedCharacterParameter::UpgradeCriticalDamage(float value) {
  rt::Store::Current().SetFloat(ID + kCriticalDamageSuffix, value);
}

void UpgradedCharacterParameter::UpgradeCharacter() {
  if (CurrentUpgrade() == -1) return;
  // The counter is read afresh for each value and written last, so both values take the
  // same step.
  UpgradeRangeDamage(UpgradeRangeDamage() + UpgradeSteps[static_cast<size_t>(CurrentUpgrade())].rangeDamageStep);
  UpgradeCriticalDamage(UpgradeCriticalDamage() +
                        static_cast<float>(UpgradeSteps[static_cast<size_t>(CurrentUpgrade())].criticalStep));
  CurrentUpgrade(CurrentUpgrade() + 1);
}
