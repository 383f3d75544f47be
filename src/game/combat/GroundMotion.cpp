/*
 * Advances one frame of walking in a fixed order: speed, gravity, wall stop, move, then vertical
 * reset. The contacts in the controller link one frame to the next.
 */
#include "game/combat/GroundMotion.h"

#include "game/physics/Controller2D.h"
#include "platform/core/Mathf.h"

namespace {
constexpr float kGroundSmoothTime = 0.1f;
constexpr float kAirSmoothTime = 0.2f;
}  // namespace

void GroundMotion::Walk(Controller2D& controller, rt::Vector3& velocity, float& velocityXSmoothing, const Step& step) {
  // This is a reference, not a copy: it describes the previous move only until Move runs below.
  const CollisionInfo& before = controller.collisions;
  const float smoothTime = before.below ? kGroundSmoothTime : kAirSmoothTime;
  velocity.x = rt::Mathf::SmoothDamp(velocity.x, step.targetSpeed, velocityXSmoothing, smoothTime, step.deltaTime);
  velocity.y -= step.gravity * step.deltaTime;
  if ((step.directionX > 0.0f && before.right) || (step.directionX < 0.0f && before.left)) velocity.x = 0.0f;

  controller.Move(velocity * (step.deltaTime * step.multipleSpeed), false, step.facingRight, true);
  // Without this reset gravity would add up while standing, and stepping off a ledge would start
  // at a high falling speed.
  if (controller.collisions.above || controller.collisions.below) velocity.y = 0.0f;
}

void GroundMotion::Flip(rt::Transform& transform, rt::Vector2& direction, bool wasFacingRight) {
  direction = direction * -1.0f;
  transform.SetEulerAngles({0.0f, wasFacingRight ? 0.0f : 180.0f, 0.0f});
}
