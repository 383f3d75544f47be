#pragma once

#include "game/level/IListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// The speed toggle: switches the global time scale between 1 and timeSpeedUp, blinks a
/// marker while the game runs fast and, ten seconds into a level, shows a hint at the
/// button until the player has used it once on this device ("IncreaseGameSpeedDontShowAgain").
/// While another hint is shown it waits its turn (HintTurns), asking again every kHintRetry.
///
/// Keep it on an object that stays active for the level (not under the HUD): the pause
/// deactivates the HUD, and the blinking would otherwise end with it and never come back.
class IncreaseGameSpeed : public rt::Behaviour, public IListener {
 public:
  IncreaseGameSpeed() { ticks_ = false; }

  static constexpr const char* kHintKey = "IncreaseGameSpeedDontShowAgain";
  /// Seconds between two asks for the hint's turn.
  static constexpr float kHintRetry = 1.0f;

  /// The time scale of the fast mode.
  float timeSpeedUp = 2.0f;
  /// Blinks in fast mode, shown steady otherwise.
  rt::Handle<rt::GameObject> blinkingObj;
  /// "Speed x1", or "Speed x" and timeSpeedUp in its shortest form ("Speed x2").
  rt::Handle<rt::Text> speedTxt;
  /// The hint at the button.
  rt::Handle<rt::GameObject> helperObj;

  /// Toggles the speed: any time scale but 1 becomes 1, 1 becomes timeSpeedUp. Ignored
  /// while the clock is stopped (a pause) or the level is not playing, so a press can
  /// never end a pause or speed up a finished level.
  void ChangeSpeed();
  /// Shows the hint unless the toggle was ever used.
  void ShowHelper();
  /// The label for a time scale: "Speed x" and the scale in its shortest decimal form.
  static std::string SpeedText(float scale);
  /// The key and figure of that label, which follow the player's language.
  static rt::TextKey SpeedKey(float scale);

  void Start() override;

  /// The level's end puts the clock back to 1; the label and marker follow it.
  void ISuccess() override { ShowNormalSpeed(); }
  void IGameOver() override { ShowNormalSpeed(); }

 private:
  void ShowNormalSpeed();
  rt::Routine Blinking();
  rt::RoutineHandle blinking_;
};
