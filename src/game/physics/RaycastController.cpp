/*
 * Finds the object's box collider and derives from its current bounds the corners and spacing of
 * the movement rays. Both calculations shrink the bounds in the same way, so the last ray of a
 * side starts at the far corner.
 */
#include "game/physics/RaycastController.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void RaycastController::OnCreate() {
  if (!boxcollider) boxcollider = GetComponent<rt::BoxCollider2D>();
  if (disableBoxColliderOnStart && boxcollider) boxcollider->SetEnabled(false);
}

bool RaycastController::HasCollider() {
  if (!boxcollider) boxcollider = GetComponent<rt::BoxCollider2D>();
  if (boxcollider) return true;
  // The lookup repeats on each call, so a collider added later is picked up, while the flag keeps
  // the error from filling the log every move.
  if (!reportedNoCollider_) {
    reportedNoCollider_ = true;
    rt::Log::Error("Controller2D: \"" + gameObject().name +
                   "\" has no box collider; it moves without meeting the ground or walls");
  }
  return false;
}

namespace {
rt::Bounds ShrunkBounds(const rt::BoxCollider2D& collider) {
  rt::Bounds bounds = collider.bounds();
  bounds.Expand(RaycastController::skinWidth * -2.0f);
  return bounds;
}
}  // namespace

void RaycastController::CalculateRaySpacing() {
  if (!boxcollider) return;
  const rt::Bounds bounds = ShrunkBounds(*boxcollider);
  // The count less one is a divisor below, so a single ray would divide by zero.
  horizontalRayCount = std::max(2, horizontalRayCount);
  verticalRayCount = std::max(2, verticalRayCount);
  // Horizontal rays are stacked along the height: four of them on a shrunk height of 1.5 are 0.5
  // apart.
  horizontalRaySpacing = bounds.size.y / static_cast<float>(horizontalRayCount - 1);
  verticalRaySpacing = bounds.size.x / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
  if (!boxcollider) return;
  const rt::Bounds bounds = ShrunkBounds(*boxcollider);
  const rt::Vector2 lo = bounds.min();
  const rt::Vector2 hi = bounds.max();
  raycastOrigins.bottomLeft = {lo.x, lo.y};
  raycastOrigins.bottomRight = {hi.x, lo.y};
  raycastOrigins.topLeft = {lo.x, hi.y};
  raycastOrigins.topRight = {hi.x, hi.y};
}
