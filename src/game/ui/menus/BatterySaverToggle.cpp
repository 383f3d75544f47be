/*
 * Flips the saved battery saver setting, then rewrites the caption from the value the save holds.
 */
#include "game/ui/menus/BatterySaverToggle.h"

#include "game/level/GlobalValue.h"

void BatterySaverToggle::Toggle() {
  GlobalValue::BatterySaver(!GlobalValue::BatterySaver());
  Refresh();
}

void BatterySaverToggle::Refresh() {
  if (caption) caption->SetKey(GlobalValue::BatterySaver() ? "settings.battery_on" : "settings.battery_off");
}
