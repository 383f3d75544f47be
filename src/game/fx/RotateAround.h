#pragma once

#include "game/level/IListener.h"
#include "platform/core/Behaviour.h"

/// Spins its object about the axis pointing into the screen by a fixed step per frame (not
/// per second). It listens to the level only to be halted and resumed.
class RotateAround : public rt::Behaviour, public IListener {
 public:
  enum class Type { Clk = 0, CClk = 1 };

  Type rotateType = Type::Clk;
  /// Degrees per frame; the sign is ignored, the direction is rotateType's.
  float speed = 0.5f;
  /// Spinning is halted.
  bool isStop = false;

  void Update() override;

  /// Logs "IOnStopMovingOn" and halts.
  void IOnStopMovingOn() override;
  /// Resumes.
  void IOnStopMovingOff() override;
};
