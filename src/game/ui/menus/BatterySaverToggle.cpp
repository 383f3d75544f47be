#include "game/ui/menus/BatterySaverToggle.h"

#include "game/level/GlobalValue.h"

void BatterySaverToggle::Toggle() {
  GlobalValue::BatterySaver(!GlobalValue::BatterySaver());
  Refresh();
}

void BatterySaverToggle::Refresh() {
  if (caption) caption->text = GlobalValue::BatterySaver() ? "BATTERY SAVER: ON" : "BATTERY SAVER: OFF";
}
