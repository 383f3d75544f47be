#pragma once

#include "game/physics/CollisionInfo.h"
#include "game/physics/RaycastController.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit2D.h"

/// The raycast mover of ground combatants. A combatant hands it the displacement of a frame;
/// it shortens and bends it against the level geometry with rays from the collider's edges
/// (walls stop it, floors land it, slopes up to maxClimbAngle are climbed, slopes up to
/// maxDescendAngle are followed down, colliders tagged "Through" are one-way platforms),
/// then moves the transform and records what it touched in `collisions`. It never moves
/// the object between moves.
///
/// Slope angles are clamped below 90 degrees (the slope steps divide by their tangent) and
/// surfaces within a hair of flat count as flat.
class Controller2D : public RaycastController {
 public:
  /// The steepest climb and descent honoured; larger settings behave as this.
  static constexpr float kSteepestSlope = 89.0f;
  /// Slopes below this many degrees are flat.
  static constexpr float kFlatSlope = 0.01f;
  /// How long a drop through a one-way platform ignores such platforms.
  static constexpr float kFallThroughTime = 0.2f;

  float maxClimbAngle = 80.0f;
  float maxDescendAngle = 80.0f;
  /// Length of the downward probe at the leading bottom corner.
  float checkGroundAheadLength = 0.35f;
  CollisionInfo collisions;
  /// Input of the last move; a y of -1 drops through a one-way platform.
  rt::Vector2 playerInput{};
  /// When false the horizontal and vertical collisions are skipped (slope descent stays).
  bool HandlePhysic = true;
  /// Gravity points up: floors and ceilings swap roles.
  bool inverseGravity = false;
  /// Facing given with the last move; picks the ground-ahead corner when standing.
  bool isFacingRight = false;
  /// Recorded from the last move; the controller does not consult it.
  bool ignoreCheckGroundAhead = true;
  /// A horizontal ray met a surface between 85 and 95 degrees during the last move.
  bool isWall = false;

  /// The combatants' form: records the facing and then moves with input (0, 0).
  void Move(rt::Vector3 velocity, bool standingOnPlatform, bool _isFacingRight, bool _ignoreCheckGroundAhead);
  /// One move by `velocity` (world units). Without a box collider the object is moved by
  /// `velocity` unchanged.
  void Move(rt::Vector3 velocity, rt::Vector2 input, bool standingOnPlatform = false);
  void ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

  void HorizontalCollisions(rt::Vector3& velocity);
  void VerticalCollisions(rt::Vector3& velocity);
  void ClimbSlope(rt::Vector3& velocity, float slopeAngle);
  void DescendSlope(rt::Vector3& velocity);
  bool CheckGroundedAhead(rt::Vector3& velocity);

 private:
  float climbLimit() const;
  float descendLimit() const;
  rt::RaycastHit2D Cast(rt::Vector2 origin, rt::Vector2 direction, float distance) const;
};
