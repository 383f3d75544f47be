#pragma once

#include "platform/core/Behaviour.h"

/// The battlefield's backdrop: on activation the sprite renderer on the same object takes
/// the background of the level being played, when the level definitions give one.
class UpdateBackground : public rt::Behaviour {
 public:
  UpdateBackground() { ticks_ = false; }

  void OnEnable() override;
};
