#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

/// The settings panel's battery saver switch: its button turns the saved setting on and off,
/// and its caption says which it is. Levels entered afterwards are drawn at most
/// kFramesPerSecond times a second, the run's loop stepping two frames of the game a pass.
class BatterySaverToggle : public rt::Behaviour {
 public:
  static constexpr int kFramesPerSecond = 30;

  rt::Text* caption = nullptr;

  void Start() override { Refresh(); }
  void Toggle();
  void Refresh();
};
