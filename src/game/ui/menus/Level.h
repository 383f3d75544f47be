#pragma once

#include <string>

#include "game/ui/menus/MapControllerUI.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// A level button of the map. It shows the level locked, next to play (open, not yet won)
/// or passed with its stars; only a level that was won (level <= LevelPass) counts as
/// passed. Pressing an open one stores its number as the level being played and loads it.
class Level : public rt::Behaviour {
 public:
  Level() { ticks_ = false; }

  /// The world page the level is on, from 1.
  int world = 1;
  int level = 1;
  /// Open whatever the progress.
  bool isUnlock = false;
  rt::Handle<rt::Text> numberTxt;
  rt::Handle<rt::GameObject> imgLock;
  rt::Handle<rt::GameObject> imgOpen;
  rt::Handle<rt::GameObject> imgPass;
  rt::Handle<rt::GameObject> starGroup;
  rt::Handle<rt::GameObject> star1;
  rt::Handle<rt::GameObject> star2;
  rt::Handle<rt::GameObject> star3;
  /// The button; it reacts only while the level is open.
  rt::Handle<rt::Button> button;
  /// The map the button is on; the next-to-play level opens the map on its world.
  rt::Handle<MapControllerUI> map;

  /// Plays this level in "Playing". Ignored while the menu is already loading a scene, so a
  /// double tap loads once and the level stored is the one tapped first.
  void Play();
  /// The same with the named scene.
  void Play(const std::string& _levelSceneName);

  void Start() override;
};
