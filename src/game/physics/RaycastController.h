#pragma once

#include <cstdint>

#include "game/physics/RaycastOrigins.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"

/// The base of the raycast mover: it keeps the box collider whose bounds give the ray
/// origins, the ray counts and their spacing. The collider is expected on a layer outside
/// collisionMask, since the origins lie inside it.
class RaycastController : public rt::Behaviour {
 public:
  RaycastController() { ticks_ = false; }

  /// Inset of the ray origins inside the collider; every ray is lengthened by it and every
  /// hit distance shortened by it.
  static constexpr float skinWidth = 0.015f;

  /// Layers the rays collide with (the level geometry).
  rt::LayerMask collisionMask;
  /// Counts below 2 behave as 2.
  int32_t horizontalRayCount = 4;
  int32_t verticalRayCount = 4;
  float horizontalRaySpacing = 0.0f;
  float verticalRaySpacing = 0.0f;
  /// Found on the same object at creation when not set.
  rt::Handle<rt::BoxCollider2D> boxcollider;
  /// Disables the collider at creation; its bounds are still read.
  bool disableBoxColliderOnStart = false;
  RaycastOrigins raycastOrigins;

  /// Finds the collider and disables it when asked to.
  void OnCreate() override;

  /// Ray spacing from the collider's bounds shrunk by skinWidth; nothing without a collider.
  void CalculateRaySpacing();
  /// The corners of the same shrunk bounds; nothing without a collider.
  void UpdateRaycastOrigins();

 protected:
  /// The collider, looked up again on the object when none was found before. Without one
  /// it logs one error per controller and answers false.
  bool HasCollider();

 private:
  bool reportedNoCollider_ = false;
};
