/*
 * Puts the clock's shared static state back to its starting values, open holds included.
 */
#include "platform/core/Time.h"

namespace rt {

void Time::Reset() {
  time_ = 0.0;
  realtime_ = 0.0;
  fixedTime_ = 0.0;
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1.0f;
  holds_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace rt
