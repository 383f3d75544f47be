#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/store/MemoryStore.h"

namespace rt {
class Store;
}

/// Keeps the tutorial from saving anything: while its scene lives, the game reads and
/// writes a scratch save that starts empty (a new player's 200 coins and 3 of each boost)
/// but for the level's first-time hints, marked seen, as the lessons take their place,
/// and the level being played is the first. When the scene goes, the player's own save and
/// level number come back untouched: a tutorial won raises no LevelPass, stores no stars
/// and pays no coins.
///
/// Make it the first object of the scene, so nothing reads the save before it.
class TutorialSandbox : public rt::Behaviour {
 public:
  TutorialSandbox() { ticks_ = false; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  rt::MemoryStore scratch_;
  rt::Store* saved_ = nullptr;
  int levelPlaying_ = 1;
  bool active_ = false;
};
