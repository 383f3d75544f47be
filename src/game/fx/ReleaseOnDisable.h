#pragma once

#include "platform/core/Behaviour.h"

/// Releases (destroys) its object when it is deactivated after its first frame, so objects
/// made for one use - thrown objects, called minions, spawned enemies - do not pile up
/// deactivated in the scene once they have ended. A deactivation before the first frame (a
/// spawner holding a new enemy back until its release) keeps the object.
class ReleaseOnDisable : public rt::Behaviour {
 public:
  ReleaseOnDisable() { ticks_ = false; }

  void Start() override { started_ = true; }
  void OnDisable() override;

 private:
  bool started_ = false;
};
