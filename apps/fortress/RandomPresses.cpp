#include "fortress/RandomPresses.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/PowersBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// On average one press a third of a second, a pause every half minute or so.
constexpr int kPressOneIn = 20;
constexpr int kPauseEveryMin = 900;
constexpr int kPauseEveryMax = 2700;
constexpr int kPauseFramesMin = 20;
constexpr int kPauseFramesMax = 240;

// Pressed on a schedule of their own (pause, resume, speed) or never: they leave the level
// (for the menu or the next level) or start it again, and a soak run is to play levels
// through.
bool Excluded(std::string_view name) {
  return name == "PauseButton" || name == "ResumeButton" || name == content::PowersBuilder::kSpeedButton ||
         name == "HomeButton" || name == "MenuButton" || name == "RestartButton" || name == "NextButton";
}

// A press at `at` that would reach a control kept away from: one of them lies there, or the
// widget a touch there reaches (the topmost, as the interface routes it) is one. A panel
// shown over another covers its buttons, so a button's centre may be another's.
bool Avoided(rt::Runtime& runtime, rt::Vector2 at) {
  if (const rt::Selectable* widget = runtime.ui().SelectableAt(at); widget != nullptr && Excluded(widget->gameObject().name))
    return true;
  for (rt::Button* button : runtime.FindObjectsOfType<rt::Button>(false)) {
    const rt::RectTransform* rect = button->gameObject().GetComponent<rt::RectTransform>();
    if (rect != nullptr && Excluded(button->gameObject().name) && rect->screenRect().Contains(at)) return true;
  }
  return false;
}

rt::Button* Find(rt::Runtime& runtime, std::string_view name) {
  for (rt::Button* button : runtime.FindObjectsOfType<rt::Button>(false)) {
    if (button->gameObject().name == name && button->IsInteractable()) return button;
  }
  return nullptr;
}

}  // namespace

RandomPresses::RandomPresses(rt::ScriptedInput& input, uint32_t seed, int speed, bool alongsidePlayer)
    : input_(input), random_(seed), speed_(speed), alongsidePlayer_(alongsidePlayer) {
  nextPause_ = std::uniform_int_distribution<int>(kPauseEveryMin, kPauseEveryMax)(random_);
}

void RandomPresses::Tap(float x, float y, const std::string& on) {
  // Traced, so a soak run's log tells what was pressed before a fault.
  rt::Trace::Emit("press", {{"x", x}, {"y", y}, {"on", on}});
  input_.Click({x, y});
  busy_ = 2;
}

bool RandomPresses::Press(rt::Runtime& runtime, const char* name) {
  rt::Button* button = Find(runtime, name);
  const rt::RectTransform* rect = button != nullptr ? button->gameObject().GetComponent<rt::RectTransform>() : nullptr;
  if (rect == nullptr) return false;
  const rt::Vector2 centre = rect->screenRect().center();
  // Only when the press reaches this button, not a panel's button over it.
  if (runtime.ui().SelectableAt(centre) != button) return false;
  Tap(centre.x, centre.y, name);
  return true;
}

void RandomPresses::BeforeFrame(rt::Runtime& runtime) {
  ++frame_;
  if (busy_ > 0) {
    --busy_;
    return;
  }
  const float scale = rt::Time::timeScale();
  // Back to play after a pause.
  if (resumeAt_ >= 0) {
    if (frame_ >= resumeAt_ && Press(runtime, "ResumeButton")) resumeAt_ = -1;
    return;
  }
  // The speed asked for: the toggle switches between 1 and 2.
  if (scale > 0.0f && scale != static_cast<float>(speed_) && Press(runtime, content::PowersBuilder::kSpeedButton)) {
    return;
  }
  // Tried every frame once due, until the button is there to press (a panel may hide it).
  if (frame_ >= nextPause_ && Press(runtime, "PauseButton")) {
    nextPause_ = frame_ + std::uniform_int_distribution<int>(kPauseEveryMin, kPauseEveryMax)(random_);
    resumeAt_ = frame_ + std::uniform_int_distribution<int>(kPauseFramesMin, kPauseFramesMax)(random_);
    return;
  }
  if (alongsidePlayer_ || std::uniform_int_distribution<int>(0, kPressOneIn - 1)(random_) != 0) return;
  // Most presses on a control, the others anywhere (archer slots, zones, empty ground).
  if (std::uniform_int_distribution<int>(0, 9)(random_) < 6) {
    std::vector<rt::Button*> buttons;
    for (rt::Button* button : runtime.FindObjectsOfType<rt::Button>(false)) {
      if (button->IsInteractable() && !Excluded(button->gameObject().name)) buttons.push_back(button);
    }
    if (!buttons.empty()) {
      rt::Button* button = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)];
      if (const rt::RectTransform* rect = button->gameObject().GetComponent<rt::RectTransform>()) {
        const rt::Vector2 centre = rect->screenRect().center();
        if (Avoided(runtime, centre)) return;
        Tap(centre.x, centre.y, button->gameObject().name);
        return;
      }
    }
  }
  const rt::Vector2 spot{std::uniform_real_distribution<float>(0.0f, static_cast<float>(rt::Screen::width()))(random_),
                         std::uniform_real_distribution<float>(0.0f, static_cast<float>(rt::Screen::height()))(random_)};
  // Not on a control it keeps away from.
  if (Avoided(runtime, spot)) return;
  Tap(spot.x, spot.y, "");
}

}  // namespace app
