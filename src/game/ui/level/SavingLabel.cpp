/*
 * Polls the store on each update, building the label only when a save is first seen.
 */
#include "game/ui/level/SavingLabel.h"

#include "platform/store/Store.h"

void SavingLabel::Update() {
  const bool saving = rt::Store::Current().Saving();
  if (!label) {
    if (!saving || !make) return;
    label = &make(transform());
  }
  if (label->activeSelf() != saving) label->SetActive(saving);
}
