#include "game/ui/menus/TutorialSandbox.h"

#include "game/archers/Helper_Swipe.h"
#include "game/level/GlobalValue.h"
#include "game/powerups/IncreaseGameSpeed.h"
#include "platform/store/Store.h"

void TutorialSandbox::OnCreate() {
  saved_ = &rt::Store::Current();
  levelPlaying_ = GlobalValue::Run().levelPlaying;
  // The player's own settings hold in the tutorial too (its sound, its text size, its rate).
  for (const char* key : GlobalValue::kSettingKeys)
    if (saved_->HasKey(key)) scratch_.SetInt(key, saved_->GetInt(key, 0));
  rt::Store::SetCurrent(&scratch_);
  // The lessons are the tutorial's hints: the level's own first-time hints (drag the field,
  // go faster) would lie over the lesson panel and its pointers, so the scratch save has
  // them seen already.
  scratch_.SetInt(Helper_Swipe::kKey, 1);
  scratch_.SetInt(IncreaseGameSpeed::kHintKey, 1);
  GlobalValue::Run().levelPlaying = 1;
  active_ = true;
}

void TutorialSandbox::OnDestroy() {
  if (!active_) return;
  active_ = false;
  // Only if nothing else has been made current meanwhile; the scratch save must not stay
  // current once it is gone.
  if (&rt::Store::Current() == &scratch_) rt::Store::SetCurrent(saved_);
  GlobalValue::Run().levelPlaying = levelPlaying_;
}
