#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

/// The settings panel's "larger text" switch: its button turns the saved setting on and off,
/// every label of the game is drawn kScale times its size at once, and its caption says which
/// it is.
class LargerTextToggle : public rt::Behaviour {
 public:
  static constexpr float kScale = 1.25f;

  LargerTextToggle() { ticks_ = false; }

  rt::Handle<rt::Text> caption;

  /// Gives the runtime's interface the text size the save holds (each scene does as it is built).
  static void Apply();

  void Start() override { Refresh(); }
  void Toggle();
  void Refresh();
};
