#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

/// The result panel's word that the level's progress is still on its way to the save file
/// (Store::Saving): shown while it is, gone once it is there. The panel's buttons that leave
/// the level wait for the same (MenuManager), so a player who leaves has the level saved.
class SavingLabel : public rt::Behaviour {
 public:
  /// The label's words.
  static constexpr const char* kText = "SAVING...";

  /// Makes the label under the panel, inactive; called the first time the panel has to say
  /// it is saving (on a disk that keeps up, never).
  std::function<rt::GameObject&(rt::Transform& panel)> make;
  /// What is shown, once made: active exactly while the level's progress is being saved.
  rt::Handle<rt::GameObject> label;

  /// Shows or hides the label by the current store; runs at every time scale.
  void Update() override;
};
