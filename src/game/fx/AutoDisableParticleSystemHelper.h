#pragma once

#include "platform/core/Behaviour.h"

/// Ends a particle effect once its particles are gone: every 0.5 seconds of scaled time it
/// asks the particle systems of its object and the children, and when none is alive any
/// more it deactivates (or destroys) the object. An object without any particle system
/// counts as one whose particles are gone.
class AutoDisableParticleSystemHelper : public rt::Behaviour {
 public:
  AutoDisableParticleSystemHelper() { ticks_ = false; }

  /// true: deactivate; false: destroy.
  bool OnlyDeactivate = true;

  /// Starts CheckAlive.
  void OnEnable() override;

 private:
  rt::Routine CheckAlive();
};
