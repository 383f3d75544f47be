/*
 * Turns the object by a fixed angle on each Update, without using delta time, until a stop
 * notification sets the flag that skips the step.
 */
#include "game/fx/RotateAround.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

void RotateAround::Update() {
  if (isStop) return;
  const float step = std::fabs(speed);
  transform().Rotate({0.0f, 0.0f, rotateType == Type::Clk ? -step : step});
}

void RotateAround::IOnStopMovingOn() {
  rt::Log::Info("IOnStopMovingOn");
  isStop = true;
}

void RotateAround::IOnStopMovingOff() { isStop = false; }
