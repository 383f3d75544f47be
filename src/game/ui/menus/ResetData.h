#pragma once

#include "game/audio/SoundManager.h"
#include "game/ui/menus/ConfirmPopup.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

/// The two reset controls: the level progress only, or every saved value. Each asks
/// "Yes"/"No" first; once confirmed it goes through SaveReset (purchases refused from then
/// on, the erase in one transaction at the end of the frame, the scene reloaded right after).
class ResetData : public rt::Behaviour {
 public:
  ResetData() { ticks_ = false; }

  /// The scene's sound manager; found before the first frame.
  rt::Handle<SoundManager> soundManager;
  /// Asks before either reset; without it nothing is reset.
  rt::Handle<ConfirmPopup> confirm;

  /// Level progress back to level 1 (coins, items and upgrades stay), after "Yes".
  void Reset();
  /// Every saved value erased, after "Yes".
  void ResetGame();

  void Start() override;

 private:
  bool Ask(const char* question, std::function<void()> onYes);
};
