/*
 * Keeps a body's settings in its own fields and mirrors them onto the Box2D body while one exists.
 * OnCreate comes first: it finds the world, registers there and starts watching the transform;
 * enabling, disabling and movement are then passed on to that world. Angles are degrees outside
 * and radians in Box2D. Changes that make Box2D recompute mass end in ApplyMassToBody, which puts
 * the configured mass back.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/ObjectPose.h"
#include "platform/physics/PhysicsWorld.h"

namespace rt {

Rigidbody2D::Rigidbody2D() { ticks_ = false; }

// When OnCreate never ran, nothing was observed or registered, so both guards skip the undoing.
Rigidbody2D::~Rigidbody2D() {
  if (watching_) transform().RemoveObserver(*this);
  if (world_) world_->Forget(*this);
}

void Rigidbody2D::OnCreate() {
  world_ = &gameObject().runtime().System<PhysicsWorld>();
  world_->Register(*this);
  transform().AddObserver(*this);
  watching_ = true;
}

void Rigidbody2D::OnEnable() {
  if (world_) world_->BodyActivityChanged(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->BodyActivityChanged(*this);
}

void Rigidbody2D::TransformChanged() {
  if (world_) world_->BodyMoved(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(Box2DConvert::ToB2(type));
  if (type == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0.0f;
  }
  // Box2D's SetType recomputes mass from the fixture densities, so the configured mass has to be
  // restored after it.
  ApplyMassToBody();
}

// Once a body exists its own value counts, since steps change it; the field holds only what was
// last assigned.
Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  body_->SetAwake(true);  // a resting body would otherwise sleep through the change
}

void Rigidbody2D::SetMass(float mass) {
  // The negated test also refuses NaN, which `mass <= 0` would let through.
  if (!(mass > 0.0f)) {
    Log::Warning("Rigidbody2D on '" + gameObject().name + "': mass must be positive, got " + std::to_string(mass) +
                 "; keeping " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (body_) ApplyMassToBody();
}

void Rigidbody2D::SetFixedRotation(bool value) {
  fixedRotation_ = value;
  if (!body_) return;
  body_->SetFixedRotation(value);
  ApplyMassToBody();
}

// Calls add up, whereas a second MovePosition replaces the first target.
void Rigidbody2D::AddForce(Vector2 force) { force_ += force; }

void Rigidbody2D::AddTorque(float torque) { torque_ += torque; }

Vector2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (!body_) return ObjectPose::Of(transform()).angle * Mathf::Rad2Deg;
  return body_->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::MovePosition(Vector2 position) {
  moveQueued_ = true;
  moveTarget_ = position;
}

void Rigidbody2D::ApplyMassToBody() {
  massDirty_ = false;
  if (!body_) return;
  body_->ResetMassData();
  if (body_->GetType() != b2_dynamicBody) return;
  // Keep the centre of mass the fixtures give and scale the inertia about it, so the
  // configured mass changes how hard the body is to push, not where it balances.
  b2MassData data;
  body_->GetMassData(&data);
  if (quietBody_ && quietBody_->GetFixtureList()) {
    // Box2D weighed only the fixtures on body_: add those kept off its broad phase.
    float mass = 0.0f, inertia = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    // The sums can mix both bodies because they share one pose, so their local frames agree.
    for (const b2Body* b : {static_cast<const b2Body*>(body_), static_cast<const b2Body*>(quietBody_)})
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() == 0.0f) continue;
        b2MassData piece;
        f->GetMassData(&piece);
        mass += piece.mass;
        center += piece.mass * piece.center;
        inertia += piece.I;
      }
    if (mass > 0.0f) {
      data.mass = mass;
      data.center = (1.0f / mass) * center;
      data.I = inertia;
    }
  }
  // Box2D gives inertia about the body's origin, but only the part about the centre scales by the
  // ratio. Fixtures of mass 4, inertia 3 and centre (0.5, 0) have 3 - 4 * 0.25 = 2 about the
  // centre; with mass_ 2 the ratio is 0.5, so the result is 2 * 0.5 + 2 * 0.25 = 1.5.
  float centerSq = b2Dot(data.center, data.center);
  float inertiaAtCenter = data.I - data.mass * centerSq;
  float ratio = data.mass > 0.0f ? mass_ / data.mass : 0.0f;
  data.I = inertiaAtCenter > 0.0f ? inertiaAtCenter * ratio + mass_ * centerSq : 0.0f;
  data.mass = mass_;
  body_->SetMassData(&data);
}

}  // namespace rt
