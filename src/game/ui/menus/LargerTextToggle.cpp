/*
 * Turns the saved larger-text setting into one scale for the interface, 1.25 when on and 1 when
 * off.
 */
#include "game/ui/menus/LargerTextToggle.h"

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiSystem.h"

void LargerTextToggle::Apply() {
  rt::Runtime::Current().System<rt::UiSystem>().SetTextScale(GlobalValue::LargerText() ? kScale : 1.0f);
}

void LargerTextToggle::Toggle() {
  SoundManager::Click();
  GlobalValue::LargerText(!GlobalValue::LargerText());
  // Apply reads the setting back, so it has to follow the write.
  Apply();
  Refresh();
}

void LargerTextToggle::Refresh() {
  if (caption) caption->SetKey(GlobalValue::LargerText() ? "settings.larger_on" : "settings.larger_off");
}
