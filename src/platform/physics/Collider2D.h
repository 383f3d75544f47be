#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TransformObserver.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderField.h"
#include "platform/physics/ColliderShape.h"

namespace rt {

class PhysicsWorld;
class Rigidbody2D;
struct ColliderState;

/// Base of the 2D colliders. A collider follows its object's transform: moving, rotating or
/// scaling the object moves the collider before the next query or physics step. Its layer
/// and tag are its object's. A collider that is disabled (SetEnabled(false)), whose object is
/// inactive, or that is destroyed takes part in nothing: no queries, no contacts.
///
/// A collider is carried by the Rigidbody2D on its object or on the nearest parent that has
/// one; without one it is static and stays where its transform puts it. The settings below
/// (ColliderField) are seen by the next query or step after they are assigned.
class Collider2D : public Component, private TransformObserver {
 public:
  ~Collider2D() override;

  /// A trigger reports contacts (enter, stay, exit) and never pushes bodies.
  ColliderField<bool> isTrigger{*this, false};
  /// Centre of the shape in the object's local space.
  ColliderField<Vector2> offset{*this, {}};

  /// The world-space box around the shape as the transform places it now; also for a
  /// disabled collider or one on an inactive object.
  Bounds bounds() const;
  /// The rigid body that carries this collider (on its object or a parent), or nullptr.
  Rigidbody2D* attachedRigidbody() const;
  /// The shape in the object's local space, offset applied.
  virtual void Describe(ColliderShape& out) const = 0;

  /// Joins the physics world and starts watching its transform. Subclasses overriding
  /// these hooks must call them.
  void OnCreate() override;
  /// Taking part again, or no longer: the world brings the collider up to date.
  void OnEnable() override;
  void OnDisable() override;
  /// Sends the exits of the contacts it still has (see PhysicsWorld::DispatchTriggers).
  void OnDestroy() override;

 protected:
  Collider2D();

 private:
  friend class PhysicsWorld;
  friend void ColliderSettingChanged(Collider2D& collider);
  void TransformChanged() override;
  void LayerChanged() override;
  bool watching_ = false;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace rt
