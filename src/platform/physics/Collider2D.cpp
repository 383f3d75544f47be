#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/ObjectPose.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace rt {

Collider2D::Collider2D() : state_(std::make_unique<ColliderState>()) { ticks_ = false; }

void ColliderSettingChanged(Collider2D& collider) {
  if (collider.world_) collider.world_->MarkDirty(collider);
}

Collider2D::~Collider2D() {
  if (watching_) transform().RemoveObserver(*this);
  if (world_) world_->Forget(*this);
}

void Collider2D::OnCreate() {
  world_ = &gameObject().runtime().System<PhysicsWorld>();
  world_->Register(*this);
  transform().AddObserver(*this);
  watching_ = true;
}

void Collider2D::OnEnable() {
  if (world_) world_->MarkDirty(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->MarkDirty(*this);
}

void Collider2D::TransformChanged() {
  if (world_) world_->ColliderMoved(*this);
}

void Collider2D::LayerChanged() {
  if (world_) world_->MarkDirty(*this);
}

void Collider2D::OnDestroy() {
  if (world_) world_->ColliderReleased(*this);
}

Bounds Collider2D::bounds() const {
  // Reused so that reading bounds every frame (ray origins of movers) does not allocate.
  thread_local ColliderShape shape;
  Describe(shape);
  Affine2 world = ObjectPose::Of(transform()).world;
  if (shape.kind == ColliderShape::Kind::Circle) {
    float r = shape.radius * world.MaxAxisScale();
    return {world.Apply(shape.center), {2.0f * r, 2.0f * r}};
  }
  if (shape.points.empty()) return {world.origin, {}};
  Vector2 lo = world.Apply(shape.points[0]), hi = lo;
  for (Vector2 p : shape.points) {
    Vector2 w = world.Apply(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return Bounds::FromMinMax(lo, hi);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // A collider brought up to date since its last change knows its body (a query's hits
  // always are): no walk up the parents, which the archers' target search asks for every
  // enemy it sees.
  const ColliderState& s = *state_;
  if (world_ && !s.dirty && s.builtOn && (!s.host || s.host->IsAlive())) return s.host;
  return GetComponentInParent<Rigidbody2D>();
}

}  // namespace rt
