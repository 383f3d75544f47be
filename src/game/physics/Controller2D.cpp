/*
 * Bends and shortens a requested displacement against colliders found by raycasts, then applies
 * the result to the transform in one step. A move refreshes the ray origins, resets `collisions`,
 * follows a downward slope, resolves horizontal and then vertical hits, and probes the ground
 * ahead. The steps change one shared velocity and leave their findings in `collisions`, so their
 * order matters: the vertical pass starts from the corrected x and reads the climbing state set by
 * the horizontal pass.
 */
#include "game/physics/Controller2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"

namespace {
constexpr const char* kThroughTag = "Through";

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

/// The unsigned angle between two directions in degrees; atan2 keeps it exact near 0, where
/// acos of a dot product would report float noise as a slope.
float SlopeBetween(rt::Vector2 a, rt::Vector2 b) {
  const float cross = a.x * b.y - a.y * b.x;
  const float dot = rt::Vector2::Dot(a, b);
  // The absolute value drops the turning sense, so slopes rising left and right give the same
  // angle. A wall normal of (1, 0) against up (0, 1) gives 90.
  const float degrees = std::atan2(std::fabs(cross), dot) * rt::Mathf::Rad2Deg;
  return degrees < Controller2D::kFlatSlope ? 0.0f : degrees;
}

float Tan(float degrees) { return std::tan(degrees * rt::Mathf::Deg2Rad); }
float Sin(float degrees) { return std::sin(degrees * rt::Mathf::Deg2Rad); }
float Cos(float degrees) { return std::cos(degrees * rt::Mathf::Deg2Rad); }
}  // namespace

float Controller2D::climbLimit() const { return std::min(maxClimbAngle, kSteepestSlope); }
float Controller2D::descendLimit() const { return std::min(maxDescendAngle, kSteepestSlope); }

rt::RaycastHit2D Controller2D::Cast(rt::Vector2 origin, rt::Vector2 direction, float distance) const {
  return rt::Physics2D::Raycast(origin, direction, distance, collisionMask);
}

void Controller2D::Move(rt::Vector3 velocity, bool standingOnPlatform, bool _isFacingRight,
                        bool _ignoreCheckGroundAhead) {
  isFacingRight = _isFacingRight;
  ignoreCheckGroundAhead = _ignoreCheckGroundAhead;
  Move(velocity, rt::Vector2{}, standingOnPlatform);
}

void Controller2D::Move(rt::Vector3 velocity, rt::Vector2 input, bool standingOnPlatform) {
  if (!HasCollider()) {
    transform().Translate(velocity);
    return;
  }
  // Every move, so a resized collider is followed.
  CalculateRaySpacing();
  UpdateRaycastOrigins();

  // ClosestHit, the hit objects and the fall-through flag are not cleared by this, so after a move
  // without hits they can still date from an earlier one.
  collisions.Reset();
  collisions.velocityOld = velocity;
  playerInput = input;

  // At zero x the old direction stays, which gives the horizontal rays a side to test while
  // standing.
  if (velocity.x != 0.0f) collisions.faceDir = static_cast<int32_t>(Sign(velocity.x));
  if (velocity.y < 0.0f) DescendSlope(velocity);
  if (HandlePhysic) {
    // Also at zero horizontal speed, so a combatant closes up to a wall just ahead.
    HorizontalCollisions(velocity);
    if (velocity.y != 0.0f) VerticalCollisions(velocity);
  }
  CheckGroundedAhead(velocity);
  transform().Translate(velocity);
  // Set last, because the reset above cleared it and the rays may have found no floor.
  if (standingOnPlatform) collisions.below = true;
}

void Controller2D::HorizontalCollisions(rt::Vector3& velocity) {
  const float dir = static_cast<float>(collisions.faceDir);
  float rayLength = std::fabs(velocity.x) + skinWidth;
  // Rays start skinWidth inside the collider. A step of 0.2 gives a ray of 0.215; a step of 0
  // gives 0.075, which reaches 0.06 past the edge.
  if (std::fabs(velocity.x) < skinWidth) rayLength = 5.0f * skinWidth;
  isWall = false;

  const rt::Vector2 ownUp = transform().up().xy();
  for (int32_t i = 0; i < horizontalRayCount; ++i) {
    const rt::Vector2 corner = dir == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    const rt::Vector2 origin = corner + ownUp * (horizontalRaySpacing * static_cast<float>(i));
    const rt::RaycastHit2D hit = Cast(origin, rt::Vector2::right() * dir, rayLength);
    // A distance of 0 means the ray began inside the collider; it says nothing about how far the
    // object may go.
    if (!hit || hit.distance == 0.0f) continue;

    const float slope = SlopeBetween(hit.normal, ownUp);
    // A horizontal ray that meets a level surface only grazes it; it is neither a slope nor a wall.
    if (slope == 0.0f) continue;
    if (slope > 85.0f && slope < 95.0f) isWall = true;

    // Only the lowest ray may start a climb, since the feet meet a slope first.
    if (i == 0 && slope <= climbLimit()) {
      if (collisions.descendingSlope) {
        collisions.descendingSlope = false;
        // At the foot of a dip the descent has already bent the velocity, so the climb starts
        // again from the requested displacement.
        velocity = collisions.velocityOld;
      }
      float distanceToSlopeStart = 0.0f;
      // On a slope not met in the previous move, the gap before it is covered flat and only the
      // rest climbs. Moving right by 0.2 with a hit at 0.065, the gap is 0.05 and 0.15 climbs; at
      // 30 degrees that gives y 0.075 and x 0.13, and adding the gap back makes x 0.18.
      if (slope != collisions.slopeAngleOld) {
        distanceToSlopeStart = hit.distance - skinWidth;
        velocity.x -= distanceToSlopeStart * dir;
      }
      ClimbSlope(velocity, slope);
      velocity.x += distanceToSlopeStart * dir;
    }

    if (!collisions.climbingSlope || slope > climbLimit()) {
      // A hit closer than skinWidth gives a small step back. Shortening the ray afterwards means
      // later rays accept only hits at this distance or nearer, so a farther one cannot lengthen
      // the step again.
      velocity.x = (hit.distance - skinWidth) * dir;
      rayLength = hit.distance;
      // A wall met on a slope cuts the climb to match the shorter x; at 45 degrees an x of 0.1
      // allows a y of 0.1.
      if (collisions.climbingSlope) velocity.y = Tan(collisions.slopeAngle) * std::fabs(velocity.x);
      collisions.left = dir == -1.0f;
      collisions.right = dir == 1.0f;
      collisions.ClosestHit = hit;
    }
  }
}

void Controller2D::ClimbSlope(rt::Vector3& velocity, float slopeAngle) {
  // The horizontal distance is used as the length along the slope, so climbing is as fast as
  // walking: 0.1 at 30 degrees becomes x 0.087 and y 0.05.
  const float moveDistance = std::fabs(velocity.x);
  const float climbY = Sin(slopeAngle) * moveDistance;
  if (velocity.y > climbY) return;  // jumping
  velocity.y = climbY;
  velocity.x = Cos(slopeAngle) * moveDistance * Sign(velocity.x);
  // The displacement now points upward, so the vertical rays no longer look for the floor and it
  // has to be recorded here.
  collisions.below = true;
  collisions.climbingSlope = true;
  collisions.slopeAngle = slopeAngle;
}

void Controller2D::DescendSlope(rt::Vector3& velocity) {
  const float dir = Sign(velocity.x);
  // The trailing bottom corner is tested, as it is the last to leave the slope when going
  // downhill.
  const rt::Vector2 origin = dir == -1.0f ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  const rt::RaycastHit2D hit = Cast(origin, rt::Vector2::down(), rt::Physics2D::kUnlimited);
  if (!hit) return;

  const float slope = SlopeBetween(hit.normal, rt::Vector2::up());
  if (slope == 0.0f || slope > descendLimit()) return;
  // The surface falls away in the direction of movement only when its normal leans that way.
  if (Sign(hit.normal.x) != dir) return;
  // The ray itself is unlimited, so this limits the gap to the drop of this step: at 45 degrees
  // with x 0.1, a slope more than 0.1 below is left to ordinary falling.
  if (hit.distance - skinWidth > Tan(slope) * std::fabs(velocity.x)) return;

  const float moveDistance = std::fabs(velocity.x);
  velocity.x = Cos(slope) * moveDistance * Sign(velocity.x);
  velocity.y -= Sin(slope) * moveDistance;
  collisions.slopeAngle = slope;
  collisions.descendingSlope = true;
  collisions.below = true;
}

void Controller2D::VerticalCollisions(rt::Vector3& velocity) {
  const float dir = Sign(velocity.y);
  float rayLength = std::fabs(velocity.y) + skinWidth;

  for (int32_t i = 0; i < verticalRayCount; ++i) {
    const rt::Vector2 corner = dir == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    // The origins are shifted by the corrected x, so floors and ceilings are tested where the
    // object will stand after its horizontal step.
    const rt::Vector2 origin =
        corner + rt::Vector2::right() * (verticalRaySpacing * static_cast<float>(i) + velocity.x);
    const rt::RaycastHit2D hit = Cast(origin, rt::Vector2::up() * dir, rayLength);
    if (!hit) continue;

    if (hit.collider->CompareTag(kThroughTag)) {
      const float gravityDir = inverseGravity ? -1.0f : 1.0f;
      // Passed from below (against gravity), from inside, or while dropping through.
      if (dir == gravityDir || hit.distance == 0.0f || collisions.fallingThroughPlatform) continue;
      // The Move form without input passes (0, 0) and so does not start a drop. Once started, the
      // flag sends other rays out at the test above, and no second timer is set until it clears.
      if (playerInput.y == -1.0f) {
        collisions.fallingThroughPlatform = true;
        CallLater("ResetFallingThroughPlatform", kFallThroughTime, [this] { ResetFallingThroughPlatform(); });
        continue;
      }
    }

    const float before = velocity.x;
    velocity.y = (hit.distance - skinWidth) * dir;
    rayLength = hit.distance;
    if (collisions.climbingSlope && collisions.slopeAngle > 0.0f) {
      // A ceiling met while climbing shortens the horizontal step too, never lengthens it.
      velocity.x = velocity.y / Tan(collisions.slopeAngle) * Sign(velocity.x);
      if (std::fabs(velocity.x) > std::fabs(before)) velocity.x = before;
    }

    const bool down = dir == -1.0f;
    collisions.below = inverseGravity ? !down : down;
    collisions.above = inverseGravity ? down : !down;
    collisions.ClosestHit = hit;
    collisions.hitBelowObj = nullptr;
    collisions.hitAboveObj = nullptr;
    // These follow the world direction of the ray, while below and above follow gravity: with
    // inverseGravity an upward hit sets below and hitAboveObj.
    if (down)
      collisions.hitBelowObj = &hit.collider->gameObject();
    else
      collisions.hitAboveObj = &hit.collider->gameObject();
  }

  // Looks from the height just climbed for a change of steepness, and stops x at the new surface
  // so the step does not run into it. The next move then climbs at the stored angle.
  if (collisions.climbingSlope) {
    const float dirX = Sign(velocity.x);
    const rt::Vector2 ownUp = transform().up().xy();
    const rt::Vector2 ownRight = transform().right().xy();
    const rt::Vector2 corner = dirX == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    const rt::Vector2 origin = corner + ownUp * velocity.y;
    const rt::RaycastHit2D hit = Cast(origin, ownRight * dirX, std::fabs(velocity.x) + skinWidth);
    if (hit) {
      const float slope = SlopeBetween(hit.normal, ownUp);
      if (slope != collisions.slopeAngle) {
        velocity.x = (hit.distance - skinWidth) * dirX;
        collisions.slopeAngle = slope;
      }
    }
  }
}

bool Controller2D::CheckGroundedAhead(rt::Vector3& velocity) {
  // x has already been corrected, so an object stopped exactly by a wall counts as standing and
  // its facing picks the corner.
  const bool movingRight = velocity.x != 0.0f && collisions.faceDir != -1;
  const bool useRight = movingRight || (velocity.x == 0.0f && isFacingRight);
  const rt::Vector2 corner = useRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  if (!Cast(corner, rt::Vector2::down(), checkGroundAheadLength)) return false;
  collisions.isGrounedAhead = true;
  return true;
}
