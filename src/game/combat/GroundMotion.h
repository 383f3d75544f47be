#pragma once

#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class Controller2D;

/// The movement and facing that every ground combatant shares, the ground enemies and the
/// archers' bodies alike. Each combatant keeps its own `velocity`, smoothing state and
/// walking direction and hands them in, so the fields stay where the combatants name them.
/// (The shared stun lives in the Enemy base, next to isStunning.)
class GroundMotion {
 public:
  GroundMotion() = delete;

  /// What one frame of walking needs besides the combatant's own fields.
  struct Step {
    /// Horizontal speed to approach, units per second.
    float targetSpeed = 0.0f;
    /// Downward acceleration, units per second squared.
    float gravity = 0.0f;
    /// The walking direction's x (+1 or -1), for the wall stop.
    float directionX = -1.0f;
    /// Factor on the displacement (poison slows through it), not on the speed shown.
    float multipleSpeed = 1.0f;
    bool facingRight = false;
    float deltaTime = 0.0f;
  };

  /// Smooths velocity.x toward the target speed (0.1 s on the ground, 0.2 s in the air),
  /// adds gravity, stops at a wall the previous move touched in the walking direction, moves
  /// the controller by velocity x dt x multipleSpeed and zeroes velocity.y on a floor or a
  /// ceiling.
  static void Walk(Controller2D& controller, rt::Vector3& velocity, float& velocityXSmoothing, const Step& step);

  /// Turns about: `direction` is negated and the rotation becomes 0 degrees about the
  /// vertical axis when the combatant faced right, else 180 (no tilt about the other axes).
  static void Flip(rt::Transform& transform, rt::Vector2& direction, bool wasFacingRight);
};
