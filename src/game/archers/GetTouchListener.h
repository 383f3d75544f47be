#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/physics/RaycastHit2D.h"

/// Hands the player's taps on the battlefield to the touched objects: every receiver
/// (IGetTouchEvent) on a collider under the pointer hears TouchEvent, in the order the
/// physics query returns them, each object once.
///
/// Only a press the interface did not take counts, and only while the level is playing with
/// the clock running: a tap through the pause panel or on a HUD button never places or pays
/// for an archer. A receiver that an earlier one of the same tap hid (a spawn point after a
/// placement) is not called. One per level scene.
class GetTouchListener : public rt::Behaviour {
 public:
  /// Radius of the touch around the pointer's world point.
  static constexpr float kTouchRadius = 0.01f;

  void Update() override;

 private:
  // Kept from tap to tap, so that a tap allocates nothing.
  std::vector<rt::RaycastHit2D> touched_;
  std::vector<rt::Handle<rt::Component>> receivers_;
};
