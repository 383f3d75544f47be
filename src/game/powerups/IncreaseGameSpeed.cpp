#include "game/powerups/IncreaseGameSpeed.h"

#include <charconv>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/level/GameManager.h"
#include "game/ui/level/HintTurns.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/store/Store.h"

namespace {

void Show(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

rt::TextKey IncreaseGameSpeed::SpeedKey(float scale) {
  // to_chars without a precision writes the shortest text that reads back as the same
  // float: 2 -> "2", 1.5 -> "1.5", never "2.000000".
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, scale);
  return rt::TextKey{"hud.speed", {std::string(digits, result.ptr)}};
}

std::string IncreaseGameSpeed::SpeedText(float scale) { return rt::Texts::Format(SpeedKey(scale)); }

void IncreaseGameSpeed::Start() {
  if (speedTxt) speedTxt->SetKey(SpeedKey(1.0f));
  Show(helperObj, false);
  if (helperObj) HintTurns::Register(*helperObj);
  CallLater("ShowHelper", 10.0f, [this] { ShowHelper(); });
}

void IncreaseGameSpeed::ShowHelper() {
  // Asked again every second while another hint is up: the key is made once, not each time
  // (it is too long to be kept without an allocation).
  static const std::string key(kHintKey);
  if (rt::Store::Current().GetInt(key, 0) != 0) return;
  // Another hint is up: this one waits its turn.
  if (helperObj && !HintTurns::MayShow(*helperObj)) {
    CallLater("ShowHelper", kHintRetry, [this] { ShowHelper(); });
    return;
  }
  Show(helperObj, true);
}

void IncreaseGameSpeed::ChangeSpeed() {
  if (rt::Time::timeScale() == 0.0f) return;
  if (!GameManager::Instance || GameManager::Instance->State != GameManager::GameState::Playing) return;
  const float from = rt::Time::timeScale();
  if (rt::Time::timeScale() != 1.0f) {
    rt::Time::SetTimeScale(1.0f);
    ShowNormalSpeed();
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundTimeDown);
  } else {
    rt::Time::SetTimeScale(timeSpeedUp);
    if (blinking_.IsRunning()) StopRoutine(blinking_);
    blinking_ = StartRoutine(Blinking());
    if (speedTxt) speedTxt->SetKey(SpeedKey(timeSpeedUp));
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundTimeUp);
  }
  rt::Trace::Emit("speed", {{"from", from}, {"to", rt::Time::timeScale()}});
  rt::Store::Current().SetInt(kHintKey, 1);
  Show(helperObj, false);
}

void IncreaseGameSpeed::ShowNormalSpeed() {
  Show(blinkingObj, true);
  if (blinking_.IsRunning()) StopRoutine(blinking_);
  if (speedTxt) speedTxt->SetKey(SpeedKey(1.0f));
}

rt::Routine IncreaseGameSpeed::Blinking() {
  for (;;) {
    Show(blinkingObj, true);
    co_await rt::WaitSeconds{0.8f};
    Show(blinkingObj, false);
    co_await rt::WaitSeconds{0.2f};
  }
}
