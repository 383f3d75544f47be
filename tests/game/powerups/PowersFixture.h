/*
 * Builds the boost panel and the speed toggle on top of the level menu and keeps pointers to them
 * for the tests. BuildPowers makes the menu, names the sounds so that tests can recognise them,
 * then creates the two components and connects their widgets. OpenTrace and TracedEvents enclose a
 * stretch of play whose trace events a test wants to read back.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/powerups/BoostItemUI.h"
#include "game/powerups/IncreaseGameSpeed.h"
#include "game/ui/level/LevelMenuFixture.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace testing_support {

/// The level menu plus the powers' interface: the boost panel and the speed toggle live on
/// an object outside the HUD ("Powers"), their widgets under the HUD, as the level lays
/// them out.
class PowersFixture : public LevelMenuFixture {
 protected:
  // Plain pointers into the object tree; they own nothing and go stale once those objects are
  // destroyed.
  struct BoostWidgets {
    rt::Text* remain = nullptr;
    rt::Button* button = nullptr;
    rt::GameObject* icon = nullptr;
    rt::Text* timer = nullptr;
  };

  // The fixture's pointers are all replaced here, so a second call after destroying the old object
  // serves as a new level. BuildMenu has to come first, since menu and sound are used below.
  void BuildPowers() {
    BuildMenu();
    for (auto [field, name] : std::vector<std::pair<rt::AudioClipRef SoundManager::*, const char*>>{
             {&SoundManager::BTsoundOpen, "open"},
             {&SoundManager::BTsoundHide, "hide"},
             {&SoundManager::BTsoundUseBoost, "boost"},
             {&SoundManager::soundTimeUp, "time_up"},
             {&SoundManager::soundTimeDown, "time_down"}})
      (*sound).*field = std::make_shared<rt::AudioClip>(name, 0.2f);
    runtime->BeginConstruction();
    rt::GameObject& hud = *menu->UI;
    powers = &Object("Powers");
    boosts = &powers->AddComponent<BoostItemUI>();
    // One controller with both flags serves the two animators; a single idle state is enough
    // because the tests read the flags and not the motion.
    auto controller = std::make_shared<rt::AnimatorController>("panel");
    controller->AddClip(rt::AnimationClip{"idle", 1.0f, true});
    controller->AddBool("show");
    controller->AddBool("on");
    controller->AddState(rt::AnimatorState{"idle", "idle"});
    boosts->boostItemAnim = &Child(hud, "BoostPanel").AddComponent<rt::Animator>(controller);
    boosts->boostButtonAnim = &Child(hud, "BoostButton").AddComponent<rt::Animator>(controller);
    boosts->activeIcons = &Child(hud, "ActiveIcons");
    da = Boost(hud, "DA");
    pa = Boost(hud, "PA");
    fa = Boost(hud, "FA");
    boosts->DA_remainTxt = da.remain, boosts->DA_Button = da.button, boosts->DA_Icon = da.icon, boosts->DA_timerTxt = da.timer;
    boosts->PA_remainTxt = pa.remain, boosts->PA_Button = pa.button, boosts->PA_Icon = pa.icon, boosts->PA_timerTxt = pa.timer;
    boosts->FA_remainTxt = fa.remain, boosts->FA_Button = fa.button, boosts->FA_Icon = fa.icon, boosts->FA_timerTxt = fa.timer;

    speed = &powers->AddComponent<IncreaseGameSpeed>();
    speed->blinkingObj = &Child(hud, "Blink");
    speed->speedTxt = &Child(hud, "SpeedText").AddComponent<rt::Text>();
    speed->helperObj = &Child(hud, "SpeedHint");
    runtime->EndConstruction();
  }

  BoostWidgets Boost(rt::GameObject& hud, const std::string& prefix) {
    BoostWidgets w;
    rt::GameObject& button = Child(hud, prefix + "Button");
    w.button = &button.AddComponent<rt::Button>();
    w.remain = &Child(button, "Remain").AddComponent<rt::Text>();
    // The timer hangs under the icon, so switching the icon off hides it while its text can still
    // be read.
    w.icon = &Child(hud, prefix + "Icon");
    w.timer = &Child(*w.icon, "Timer").AddComponent<rt::Text>();
    return w;
  }

  /// Opens a trace file of this test; TracedEvents closes it and returns the lines whose
  /// event is one of `events`, with the frame and time fields cut off.
  void OpenTrace() {
    // The process id keeps test processes that run side by side from sharing one file.
    tracePath_ = std::filesystem::path(::testing::TempDir()) / ("powers_trace_" + std::to_string(::getpid()) + ".jsonl");
    ASSERT_TRUE(rt::Trace::Open(tracePath_.string()));
  }
  std::vector<std::string> TracedEvents(std::initializer_list<const char*> events) {
    // Closing first gets what was written into the file before it is read. Matches keep the file's
    // order, whatever the order of `events`, and the cut leaves the closing brace, which is why
    // expected strings end with one.
    rt::Trace::Close();
    std::ifstream in(tracePath_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      for (const char* ev : events)
        if (line.find("\"ev\":\"" + std::string(ev) + "\"") != std::string::npos) lines.push_back(line.substr(line.find("\"ev\"")));
    std::filesystem::remove(tracePath_);
    return lines;
  }
  // Closes a trace left open by a test that stopped before TracedEvents.
  ~PowersFixture() override { rt::Trace::Close(); }

  std::filesystem::path tracePath_;
  rt::GameObject* powers = nullptr;
  BoostItemUI* boosts = nullptr;
  IncreaseGameSpeed* speed = nullptr;
  BoostWidgets da, pa, fa;
};

}  // namespace testing_support
