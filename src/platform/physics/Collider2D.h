#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Bounds.h"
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
/// one; without one it is static and stays where its transform puts it. The fields below
/// are read at the next query or step after they change.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// A trigger reports contacts (enter, stay, exit) and never pushes bodies.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space.
  Vector2 offset{};

  /// The world-space box around the shape as the transform places it now; also for a
  /// disabled collider or one on an inactive object.
  Bounds bounds() const;
  /// The rigid body that carries this collider (on its object or a parent), or nullptr.
  Rigidbody2D* attachedRigidbody() const;
  /// The shape in the object's local space, offset applied.
  virtual void Describe(ColliderShape& out) const = 0;

  /// Joins the physics world. Subclasses overriding these two must call them.
  void OnCreate() override;
  /// Sends the exits of the contacts it still has (see PhysicsWorld::FixedStep).
  void OnDestroy() override;

 protected:
  Collider2D();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace rt
