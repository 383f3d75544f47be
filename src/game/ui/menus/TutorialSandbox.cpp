#include "game/ui/menus/TutorialSandbox.h"

#include "game/level/GlobalValue.h"
#include "platform/store/Store.h"

void TutorialSandbox::OnCreate() {
  saved_ = &rt::Store::Current();
  levelPlaying_ = GlobalValue::levelPlaying;
  rt::Store::SetCurrent(&scratch_);
  GlobalValue::levelPlaying = 1;
  active_ = true;
}

void TutorialSandbox::OnDestroy() {
  if (!active_) return;
  active_ = false;
  // Only if nothing else has been made current meanwhile; the scratch save must not stay
  // current once it is gone.
  if (&rt::Store::Current() == &scratch_) rt::Store::SetCurrent(saved_);
  GlobalValue::levelPlaying = levelPlaying_;
}
