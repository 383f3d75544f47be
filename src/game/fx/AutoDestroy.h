#pragma once

#include "platform/core/Behaviour.h"

/// Ends its object a fixed time after each activation: deactivates it (so a pool can hand
/// it out again) or destroys it.
class AutoDestroy : public rt::Behaviour {
 public:
  AutoDestroy() { ticks_ = false; }

  /// true: deactivate; false: destroy.
  bool onlyDisactive = false;
  /// Seconds of scaled time after activation. Read one frame after the activation, so a
  /// caller that activates the object and sets this in the same frame gets the new value.
  float destroyAfterTime = 3.0f;

  /// Sets destroyAfterTime.
  void Init(float delay);

  /// Starts the countdown (again, from the start, after each activation).
  void OnEnable() override;

 private:
  rt::Routine EndLater();
};
