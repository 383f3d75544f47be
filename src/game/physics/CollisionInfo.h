#pragma once

#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit2D.h"

namespace rt {
class GameObject;
}

/// What the raycast controller's last move touched. The caller reads it the same frame (and
/// `below`, `left`, `right` once more before the next move).
struct CollisionInfo {
  /// Touching a ceiling, a floor, a wall on the left, a wall on the right.
  bool above = false;
  bool below = false;
  bool left = false;
  bool right = false;
  /// The last hit that limited the displacement.
  rt::RaycastHit2D ClosestHit{};
  /// Object of the last downward / upward vertical hit that limited the displacement.
  rt::Handle<rt::GameObject> hitBelowObj;
  rt::Handle<rt::GameObject> hitAboveObj;
  /// The ground-ahead probe found ground.
  bool isGrounedAhead = false;
  bool climbingSlope = false;
  bool descendingSlope = false;
  /// Slope of this move and of the previous one, in degrees.
  float slopeAngle = 0.0f;
  float slopeAngleOld = 0.0f;
  /// Displacement requested at the start of this move.
  rt::Vector3 velocityOld{};
  /// +1 or -1: direction of the last non-zero horizontal displacement.
  int32_t faceDir = 1;
  /// Dropping through a one-way platform; cleared 0.2 s after it is set.
  bool fallingThroughPlatform = false;

  /// Clears what a move finds anew and keeps the previous slope.
  void Reset() {
    above = below = false;
    left = right = false;
    climbingSlope = descendingSlope = false;
    isGrounedAhead = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0.0f;
  }
};
