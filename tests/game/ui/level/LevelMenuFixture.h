/*
 * Builds a small level menu in code and gives tests ways to reach into it. BuildMenu creates the
 * objects and wires the menu's fields, PlayPastTheStartPanel runs frames until play has begun, and
 * OneShots reads back the sounds recorded by the silent audio backend. BuildMenu has to run before
 * a test uses the pointers kept at the end of the class.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/audio/SoundManager.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameManager.h"
#include "game/ui/level/MenuManager.h"
#include "game/ui/level/UI_UI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

/// A level menu as a scene lays it out, reduced to what the menu touches: a GameManager, a
/// SoundManager with named silent clips, and a MenuManager on a canvas with bare panel
/// objects, the HUD (inactive until play) and the loading bar.
class LevelMenuFixture : public FreshSaveFixture {
 protected:
  void BuildMenu() {
    // The whole menu is built inside one batch because the manager is added before its panels are
    // assigned; its start-up work, such as hiding the panels, has to wait until the batch ends and
    // the fields are filled.
    runtime->BeginConstruction();
    game = &Object("GameManager").AddComponent<GameManager>();
    sound = &Object("SoundManager").AddComponent<SoundManager>();
    // Pairs a member of SoundManager with a clip name, so one loop fills all of these fields. The
    // names are what OneShots returns, and tests compare against them.
    for (auto [field, name] : std::vector<std::pair<rt::AudioClipRef SoundManager::*, const char*>>{
             {&SoundManager::soundClick, "click"},
             {&SoundManager::soundPause, "pause"},
             {&SoundManager::soundVictoryPanel, "victory"},
             {&SoundManager::soundStar1, "star1"},
             {&SoundManager::soundStar2, "star2"},
             {&SoundManager::soundStar3, "star3"},
             {&SoundManager::musicsGame, "music"}})
      (*sound).*field = std::make_shared<rt::AudioClip>(name, 0.2f);

    rt::GameObject& canvas = Object("Canvas");
    canvas.AddComponent<rt::Canvas>();
    canvas.AddComponent<rt::RectTransform>();
    menu = &canvas.AddComponent<MenuManager>();
    menu->StartUI = &Child(canvas, "StartUI");
    menu->PauseUI = &Child(canvas, "PauseUI");
    menu->HelperUI = &Child(canvas, "HelperUI");
    menu->VictotyUI = &Child(canvas, "VictotyUI");
    menu->FailUI = &Child(canvas, "FailUI");
    rt::GameObject& loading = Child(canvas, "LoadingUI");
    menu->LoadingUI = &loading;
    menu->slider = &Child(loading, "Bar").AddComponent<rt::Slider>();
    menu->progressText = &Child(loading, "Percent").AddComponent<rt::Text>();
    menu->soundImage = &Child(canvas, "SoundIcon").AddComponent<rt::Image>();
    menu->musicImage = &Child(canvas, "MusicIcon").AddComponent<rt::Image>();
    menu->soundImageOn = "sound_on";
    menu->soundImageOff = "sound_off";
    menu->musicImageOn = "music_on";
    menu->musicImageOff = "music_off";

    rt::GameObject& hud = Child(canvas, "UI");
    // Switched off before its control is added, so the menu has to find that control under an
    // inactive object.
    hud.SetActive(false);
    menu->UI = &hud;
    hudControl = &hud.AddComponent<UI_UI>();
    hudControl->healthSlider = &Child(hud, "Health").AddComponent<rt::Slider>();
    hudControl->health = &Child(hud, "HealthText").AddComponent<rt::Text>();
    hudControl->enemyWavePercentSlider = &Child(hud, "Wave").AddComponent<rt::Slider>();
    hudControl->coinTxt = &Child(hud, "Coins").AddComponent<rt::Text>();
    hudControl->expTxt = &Child(hud, "Exp").AddComponent<rt::Text>();
    hudControl->levelName = &Child(hud, "LevelName").AddComponent<rt::Text>();
    runtime->EndConstruction();
  }

  // Adds the RectTransform itself, so callers add just the widget they need.
  rt::GameObject& Child(rt::GameObject& parent, const std::string& name) {
    rt::GameObject& child = runtime->CreateObject(name, &parent.transform());
    child.AddComponent<rt::RectTransform>();
    return child;
  }

  /// Runs until the start panel has handed over to play (1 s after the first frame).
  void PlayPastTheStartPanel() { Frames(62); }

  rt::SilentAudioBackend& Heard() { return *runtime->System<rt::AudioSystem>().silent(); }
  /// The one-shots heard so far, by clip name.
  std::vector<std::string> OneShots() {
    // Keeps the order of playing and leaves out sounds that are not one-shots.
    std::vector<std::string> names;
    for (const auto& play : Heard().plays())
      if (play.oneShot) names.emplace_back(play.clip);
    return names;
  }

  // The objects belong to the runtime: once it is replaced or the scene is loaded again, these
  // pointers dangle until BuildMenu runs once more.
  GameManager* game = nullptr;
  SoundManager* sound = nullptr;
  MenuManager* menu = nullptr;
  UI_UI* hudControl = nullptr;
};

}  // namespace testing_support
