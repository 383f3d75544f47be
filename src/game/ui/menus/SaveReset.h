#pragma once

#include <string>

namespace rt {
class Behaviour;
}

/// The erasing of saved data shared by every reset (the settings' full reset, the shop's
/// two resets and the developer keys), built so a reset cannot race a purchase: from the
/// moment a reset is asked for, purchases are refused; the erase itself waits for the end
/// of the frame, when every hook of the old scene has run, goes through one store
/// transaction, and the scene load follows in the same frame, so nothing of the old scene
/// is left to write into the fresh save.
class SaveReset {
 public:
  SaveReset() = delete;

  /// Erases every saved value at the end of this frame and loads the scene at `buildIndex`
  /// (-1: the active scene again) right after. `host` runs the wait.
  static void EraseAllAndLoad(rt::Behaviour& host, int buildIndex);
  /// Resets the level progress only (isNewGame false, LevelPass 0) in one transaction at the
  /// end of this frame, then reloads the active scene so old unlocks are gone.
  static void ResetProgressAndReload(rt::Behaviour& host);
  /// True from the call of a reset until its scene load: purchases must not write then.
  static bool IsPending();
};
