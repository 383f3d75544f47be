#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace rt {
class GameObject;
}

/// The small notice that tells the player progress is not being saved: shown while the
/// store holds writes the save file could not take (a full disk, say) or stands in for a
/// save file that cannot be used, hidden again once a write reaches the file. It lives for
/// the whole run, above every scene. One per run: a second one removes itself.
class SaveNotice : public rt::Behaviour {
 public:
  static inline rt::Handle<SaveNotice> Instance;
  /// The notice's words.
  static constexpr const char* kText = "save.cannot_save";

  /// What is shown: active exactly while saving fails.
  rt::Handle<rt::GameObject> notice;

  void OnCreate() override;
  /// Shows or hides the notice by the current store; runs at every time scale.
  void Update() override;
};
