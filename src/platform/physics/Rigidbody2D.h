#pragma once

#include "platform/core/Component.h"
#include "platform/core/TransformObserver.h"
#include "platform/core/Vector2.h"
#include "platform/physics/RigidbodyType2D.h"

class b2Body;

namespace rt {

class PhysicsWorld;

/// A 2D rigid body: the physics world moves it, and after each physics step (every
/// Time::fixedDeltaTime(), 0.02 s by default) it moves its object's transform: position x
/// and y and the turn about z. The object's z and a turn of 180 degrees about y (facing)
/// are kept. Moving the transform yourself moves the body to it before the next step.
/// Every collider on the object or its children (down to the next rigid body) is carried
/// by this body. A disabled body, or one on an inactive object, is not simulated and its
/// colliders take part in nothing. Values set before the first physics step are kept and
/// used when the body enters the world.
class Rigidbody2D : public Component, private TransformObserver {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  /// Dynamic by default; may change at any time. Kinematic keeps the current velocity
  /// and stops feeling gravity and forces; Static stops the body (velocity zero).
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);

  /// Linear velocity in units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Factor on the world's gravity for this body; 1 by default, 0 floats.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  /// Mass in kilograms; 1 by default whatever the size of the colliders (they only place
  /// the centre of mass and shape the rotational inertia). Must be positive.
  float mass() const { return mass_; }
  void SetMass(float mass);

  /// When true the body never turns. False by default.
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool value);

  /// A continuous force (newtons) on the centre of mass during the next physics step only:
  /// over that step the velocity changes by force / mass × step length. Several calls
  /// before a step add up. Only dynamic bodies feel it.
  void AddForce(Vector2 force);
  /// A torque for the next physics step only; only dynamic bodies that may turn feel it.
  void AddTorque(float torque);

  /// The body's position: where the last step (or the transform) put it.
  Vector2 position() const;
  /// The body's turn about z in degrees.
  float rotation() const;
  /// Places the body (and then its object) at `position` at the start of the next physics
  /// step, keeping its velocity. A teleport: it does not sweep through what lies between.
  void MovePosition(Vector2 position);

  /// Joins the physics world and starts watching its transform; the Box2D body is made at
  /// the next query or step. Subclasses overriding these hooks must call them.
  void OnCreate() override;
  /// Simulated again, or no longer: the world brings the body and its colliders up to date.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void TransformChanged() override;
  /// Gives the body the configured mass (Box2D derives one from the fixtures' area).
  void ApplyMassToBody();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  // A disabled body at body_'s pose that carries the colliders' fixtures meeting nothing in
  // Box2D (triggers), out of its broad phase; they weigh as if on body_.
  b2Body* quietBody_ = nullptr;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  bool fixedRotation_ = false;
  // Used until the body exists.
  Vector2 velocity_{};
  float angularVelocity_ = 0.0f;
  // Queued for the next step.
  Vector2 force_{};
  float torque_ = 0.0f;
  bool moveQueued_ = false;
  Vector2 moveTarget_{};
  bool massDirty_ = true;
  // Waiting in the world's list of bodies to bring up to date.
  bool dirty_ = false;
  bool watching_ = false;
  // The transform's pose when the body last took it or gave it back (exact compare tells
  // whether someone moved the object since), and the body's pose at that time.
  bool poseKnown_ = false;
  Vector2 objectPosition_{};
  float objectAngle_ = 0.0f;
  float bodyX_ = 0.0f;
  float bodyY_ = 0.0f;
  float bodyAngle_ = 0.0f;
};

}  // namespace rt
