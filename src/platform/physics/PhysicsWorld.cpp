#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/LayerCollisionTable.h"
#include "platform/physics/ObjectPose.h"
#include "platform/physics/QueryIndex.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeTests.h"
#include "platform/physics/TriggerTracker.h"

namespace rt {

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// A collider's place on its body changing by less than this is float noise from a body
// turning its object, not a change of shape; rebuilding would reset its contacts.
constexpr float kFrameTolerance = 1e-4f;
// Query boxes and segments reach this far beyond what they cover, so outlines that only
// touch them are still brought up by the broad phase (its boxes hold 0.1 more anyway).
constexpr float kQueryMargin = 0.01f;

using Convert = Box2DConvert;

// Which fixture pairs may touch: Box2D's own rule on the layers' bits, and the table for
// the layers that share a bit. Counts the pairs it is asked about.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const LayerCollisionTable& table) : table_(table) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    ++pairs;
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    const int layerA = Convert::Owner(*a)->gameObject().layer;
    const int layerB = Convert::Owner(*b)->gameObject().layer;
    return LayerCollisionTable::ExactBits(layerA, layerB) || table_.Meets(layerA, layerB);
  }
  long long pairs = 0;

 private:
  const LayerCollisionTable& table_;
};

// Every live, enabled component of an active object hears the contact. The list is read by
// index with its length taken first: hooks may add components (the vector may move) but
// never remove any before the end of the frame.
void Deliver(TriggerTracker::Kind kind, Collider2D& self, Collider2D& other) {
  const auto& list = self.gameObject().components();
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i].get();
    if (!c->isActiveAndEnabled() || !c->hasStarted()) continue;
    switch (kind) {
      case TriggerTracker::Kind::Enter: c->OnTriggerEnter(other); break;
      case TriggerTracker::Kind::Stay: c->OnTriggerStay(other); break;
      case TriggerTracker::Kind::Exit: c->OnTriggerExit(other); break;
    }
  }
}

bool HitOrder(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider.Raw()->GetInstanceID() < b.collider.Raw()->GetInstanceID();
}

bool CreationOrder(const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); }

void FinishHits(std::vector<RaycastHit2D>& hits, bool all) {
  if (all) {
    std::sort(hits.begin(), hits.end(), HitOrder);
  } else if (hits.size() > 1) {
    std::iter_swap(hits.begin(), std::min_element(hits.begin(), hits.end(), HitOrder));
    hits.resize(1);
  }
}

void FinishColliders(std::vector<Collider2D*>& found, bool all) {
  if (all) {
    std::sort(found.begin(), found.end(), CreationOrder);
  } else if (found.size() > 1) {
    // assign, not swap-and-resize: GCC 12 at -O3 misreads the resize as out of bounds.
    Collider2D* first = *std::min_element(found.begin(), found.end(), CreationOrder);
    found.assign(1, first);
  }
}

// The collider's point nearest to `origin`, or `origin` when it lies inside.
b2Vec2 NearestPoint(const b2Fixture& fixture, b2Vec2 origin) {
  if (ShapeTests::Contains(fixture, origin)) return origin;
  b2DistanceProxy point;
  point.Set(&origin, 1, 0.0f);
  b2Vec2 nearest;
  float gap = ShapeTests::Gap(fixture, point, b2Transform(b2Vec2_zero, b2Rot(0.0f)), nearest);
  return gap < ShapeTests::kTouch ? origin : nearest;
}

// Takes the first hit out of a scratch list.
RaycastHit2D FirstOrEmpty(std::vector<RaycastHit2D>& hits) { return hits.empty() ? RaycastHit2D{} : std::move(hits[0]); }

}  // namespace

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<LayerFilter>(layers_)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      triggers_(std::make_unique<TriggerTracker>()),
      index_(std::make_unique<QueryIndex>()) {
  world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // The runtime frees components before its systems; should one outlive the world anyway,
  // it must not reach into it.
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    *c->state_ = ColliderState{};
  }
  for (Rigidbody2D* b : bodies_) {
    b->world_ = nullptr;
    b->body_ = nullptr;
    b->quietBody_ = nullptr;
    b->dirty_ = false;
  }
}

PhysicsWorld::Counters PhysicsWorld::counters() const {
  Counters c;
  c.boxes = world_->GetProxyCount();
  c.contacts = world_->GetContactCount();
  c.placements = placements_;
  c.pairsConsidered = static_cast<const LayerFilter&>(*filter_).pairs;
  return c;
}

void PhysicsWorld::Place(b2Body& body, Vector2 position, float angle) {
  if (body.IsEnabled() && body.GetFixtureList() != nullptr) ++placements_;
  body.SetTransform(Convert::ToB2(position), angle);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (layers_.Set(a, b, !ignore)) LayersChanged();
}

void PhysicsWorld::SetLayerCollisionMask(int layer, LayerMask mask) {
  if (layers_.SetMask(layer, mask)) LayersChanged();
}

void PhysicsWorld::LayersChanged() {
  // Each built collider takes its new filter at the next query or step.
  for (Collider2D* c : colliders_)
    if (c->state_->builtOn) MarkDirty(*c);
}

Vector2 PhysicsWorld::gravity() const { return Convert::FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
  world_->SetGravity(Convert::ToB2(gravity));
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// ---- Registration ------------------------------------------------------------------------

void PhysicsWorld::Register(Collider2D& collider) {
  colliders_.push_back(&collider);
  MarkDirty(collider);
  // The lists a query or the dirty pass fills hold each collider once at most: grown with
  // the world, they never grow in the middle of a fight that makes no new collider.
  if (hits_.capacity() < colliders_.size()) {
    const size_t room = 2 * colliders_.size();
    hits_.reserve(room);
    found_.reserve(room);
    candidates_.reserve(room);
    dirtyColliders_.reserve(room);
    nearColliders_.reserve(room);
  }
}

void PhysicsWorld::Register(Rigidbody2D& body) {
  bodies_.push_back(&body);
  bodyByObject_.emplace(&body.gameObject(), &body);
  MarkDirty(body);
  // Colliders already on the object or below it are carried by the new body from now on.
  MarkCollidersBelow(body.transform());
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
  ColliderState& s = *collider.state_;
  if (s.dirty) return;
  s.dirty = true;
  dirtyColliders_.push_back(&collider);
}

void PhysicsWorld::MarkDirty(Rigidbody2D& body) {
  if (body.dirty_) return;
  body.dirty_ = true;
  dirtyBodies_.push_back(&body);
}

void PhysicsWorld::ColliderMoved(Collider2D& collider) {
  if (writingBack_ && collider.state_->host == writingBack_) return;
  MarkDirty(collider);
}

void PhysicsWorld::BodyMoved(Rigidbody2D& body) {
  if (&body == writingBack_) return;
  MarkDirty(body);
}

void PhysicsWorld::BodyActivityChanged(Rigidbody2D& body) {
  MarkDirty(body);
  MarkCollidersBelow(body.transform());
}

void PhysicsWorld::MarkCollidersBelow(const Transform& top) {
  for (const auto& component : top.gameObject().components())
    if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->world_ == this) MarkDirty(*c);
  for (const Transform* child : top.children()) MarkCollidersBelow(*child);
}

void PhysicsWorld::ColliderReleased(Collider2D& collider) {
  // Kept from one release to the next; the exits' hooks may release more colliders, so the
  // list is taken and given back.
  std::vector<Collider2D*> others = std::move(released_);
  others.clear();
  triggers_->TakeAllWith(collider, others);
  for (Collider2D* other : others) {
    Deliver(TriggerTracker::Kind::Exit, *other, collider);
    Deliver(TriggerTracker::Kind::Exit, collider, *other);
  }
  if (others.capacity() > released_.capacity()) released_ = std::move(others);
  DropFixtures(collider);
}

void PhysicsWorld::Forget(Collider2D& collider) {
  ColliderState& s = *collider.state_;
  DropFixtures(collider);
  if (s.ownBody) world_->DestroyBody(s.ownBody);
  s.ownBody = nullptr;
  forgotten_.clear();
  triggers_->TakeAllWith(collider, forgotten_);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  if (s.dirty)
    dirtyColliders_.erase(std::remove(dirtyColliders_.begin(), dirtyColliders_.end(), &collider),
                          dirtyColliders_.end());
  setAside_.erase(std::remove(setAside_.begin(), setAside_.end(), &collider), setAside_.end());
  collider.world_ = nullptr;
}

void PhysicsWorld::Forget(Rigidbody2D& body) {
  // The fixtures it carries go with its Box2D body; their colliders rebuild elsewhere.
  for (Collider2D* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.host != &body) continue;
    index_->Remove(s);
    s.fixtures.clear();
    s.builtOn = nullptr;
    s.host = nullptr;
    MarkDirty(*c);
  }
  if (body.body_) world_->DestroyBody(body.body_);
  if (body.quietBody_) world_->DestroyBody(body.quietBody_);
  body.body_ = nullptr;
  body.quietBody_ = nullptr;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  if (body.dirty_) dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), &body), dirtyBodies_.end());
  auto it = bodyByObject_.find(&body.gameObject());
  if (it != bodyByObject_.end() && it->second == &body) {
    bodyByObject_.erase(it);
    for (Rigidbody2D* other : bodies_)
      if (&other->gameObject() == &body.gameObject()) {
        bodyByObject_.emplace(&other->gameObject(), other);
        break;
      }
  }
  body.world_ = nullptr;
}

// ---- Keeping Box2D in step with the objects -----------------------------------------------

bool PhysicsWorld::Simulated(const Rigidbody2D& body) const {
  return body.IsAlive() && body.enabled() && body.gameObject().activeInHierarchy();
}

Rigidbody2D* PhysicsWorld::FindHost(const Collider2D& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    auto it = bodyByObject_.find(&t->gameObject());
    if (it != bodyByObject_.end() && it->second->IsAlive()) return it->second;
  }
  return nullptr;
}

bool PhysicsWorld::TakesPart(const Collider2D& collider) const {
  if (!collider.IsAlive() || !collider.enabled() || !collider.gameObject().activeInHierarchy()) return false;
  const ColliderState& s = *collider.state_;
  if (!s.builtOn || s.fixtures.empty()) return false;
  return !s.host || Simulated(*s.host);
}

void PhysicsWorld::DropFixtures(Collider2D& collider) {
  ColliderState& s = *collider.state_;
  if (!s.builtOn) return;
  index_->Remove(s);
  for (b2Fixture* f : s.fixtures) s.builtOn->DestroyFixture(f);
  s.fixtures.clear();
  s.builtOn = nullptr;
  if (s.host) s.host->massDirty_ = true;
}

b2Body& PhysicsWorld::QuietBody(Rigidbody2D& rb) {
  if (!rb.quietBody_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = rb.body_->GetPosition();
    def.angle = rb.body_->GetAngle();
    def.enabled = false;
    rb.quietBody_ = world_->CreateBody(&def);
  }
  return *rb.quietBody_;
}

void PhysicsWorld::FollowBody(Rigidbody2D& rb) {
  // A disabled body has no boxes to move: this only keeps its fixtures where the body is.
  if (rb.quietBody_) rb.quietBody_->SetTransform(rb.body_->GetPosition(), rb.body_->GetAngle());
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  rb.dirty_ = false;
  const bool simulated = Simulated(rb);
  if (!rb.body_) {
    ObjectPose pose = ObjectPose::Of(rb.transform());
    b2BodyDef def;
    def.type = Convert::ToB2(rb.type_);
    def.position = Convert::ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = Convert::ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.enabled = simulated;
    rb.body_ = world_->CreateBody(&def);
    rb.massDirty_ = true;
    rb.poseKnown_ = true;
    rb.objectPosition_ = pose.position;
    rb.objectAngle_ = pose.angle;
    rb.bodyX_ = pose.position.x;
    rb.bodyY_ = pose.position.y;
    rb.bodyAngle_ = pose.angle;
    return;
  }
  if (rb.body_->IsEnabled() != simulated) rb.body_->SetEnabled(simulated);
  if (!simulated) return;
  ObjectPose pose = ObjectPose::Of(rb.transform());
  if (rb.poseKnown_ && pose.position == rb.objectPosition_ && pose.angle == rb.objectAngle_) return;
  Place(*rb.body_, pose.position, pose.angle);
  FollowBody(rb);
  GrowBounds(rb);
  rb.poseKnown_ = true;
  rb.objectPosition_ = pose.position;
  rb.objectAngle_ = pose.angle;
  rb.bodyX_ = pose.position.x;
  rb.bodyY_ = pose.position.y;
  rb.bodyAngle_ = pose.angle;
}

FixtureBuilder::Filter PhysicsWorld::FilterOf(const Collider2D& collider) const {
  const int layer = collider.gameObject().layer;
  FixtureBuilder::Filter filter;
  filter.sensor = collider.isTrigger;
  filter.category = LayerCollisionTable::CategoryBits(layer);
  filter.mask = collider.isTrigger ? 0 : layers_.MaskBits(layer);
  return filter;
}

void PhysicsWorld::SyncCollider(Collider2D& collider) {
  ColliderState& s = *collider.state_;
  Rigidbody2D* host = FindHost(collider);
  const bool takesPart = collider.IsAlive() && collider.enabled() && collider.gameObject().activeInHierarchy() &&
                         (!host || Simulated(*host));
  if (!takesPart || host != s.host) DropFixtures(collider);
  s.host = host;
  if (!takesPart) return;

  ObjectPose pose = ObjectPose::Of(collider.transform());
  const FixtureBuilder::Filter filter = FilterOf(collider);
  // Fixtures that meet nothing in Box2D (triggers above all) are kept out of its broad
  // phase: on a disabled body, so that moving or turning them by code costs Box2D no box
  // moves and no search for contacts it would drop anyway.
  const bool quiet = filter.mask == 0;
  b2Body* body = nullptr;
  Affine2 frame;
  if (host) {
    if (s.ownBody) {
      world_->DestroyBody(s.ownBody);
      s.ownBody = nullptr;
      s.ownPoseKnown = false;
    }
    if (host->dirty_ || !host->body_) SyncBody(*host);
    body = quiet ? &QuietBody(*host) : host->body_;
    const b2Transform& xf = host->body_->GetTransform();
    frame = pose.world.InFrame(Convert::FromB2(xf.p), xf.q.c, xf.q.s);
  } else {
    if (!s.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = Convert::ToB2(pose.position);
      def.angle = pose.angle;
      def.enabled = !quiet;
      s.ownBody = world_->CreateBody(&def);
    } else if (!s.ownPoseKnown || pose.position != s.ownPosition || pose.angle != s.ownAngle) {
      Place(*s.ownBody, pose.position, pose.angle);
    }
    if (s.ownBody->IsEnabled() == quiet) s.ownBody->SetEnabled(!quiet);
    s.ownPoseKnown = true;
    s.ownPosition = pose.position;
    s.ownAngle = pose.angle;
    body = s.ownBody;
    const b2Transform& xf = body->GetTransform();
    frame = pose.world.InFrame(pose.position, xf.q.c, xf.q.s);
  }

  collider.Describe(s.scratch);
  if (s.builtOn == body && s.scratch == s.builtShape && frame.NearlyEquals(s.builtFrame, kFrameTolerance)) {
    if (!(s.builtFilter == filter)) {
      for (b2Fixture* f : s.fixtures) FixtureBuilder::SetFilter(*f, filter);
      s.builtFilter = filter;
    }
    for (const b2Fixture* f : s.fixtures) GrowBounds(*f);
    index_->Moved(collider, s);
    return;
  }
  DropFixtures(collider);
  FixtureBuilder::Result result =
      FixtureBuilder::Build(*body, s.scratch, frame, filter, collider, s.fixtures);
  s.builtOn = body;
  s.builtShape = s.scratch;
  s.builtFrame = frame;
  s.builtFilter = filter;
  for (const b2Fixture* f : s.fixtures) GrowBounds(*f);
  index_->File(collider, s);
  if (host) host->massDirty_ = true;
  if (result != FixtureBuilder::Result::Built && !s.warned) {
    s.warned = true;
    const std::string& name = collider.gameObject().name;
    if (result == FixtureBuilder::Result::Nothing)
      Log::Warning("Collider on '" + name + "' has no area or length; it takes part in nothing");
    else
      Log::Warning("Polygon collider on '" + name + "' crosses itself; using its convex hull");
  }
}

void PhysicsWorld::SyncTransforms() {
  for (Rigidbody2D* b : bodies_) MarkDirty(*b);
  for (Collider2D* c : colliders_) MarkDirty(*c);
  SyncForStep();
}

void PhysicsWorld::SyncPending() {
  // Syncing moves no transform, so nothing joins the list while it is walked.
  for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
    Collider2D* c = dirtyColliders_[i];
    ColliderState& s = *c->state_;
    if (!s.dirty) continue;
    s.dirty = false;
    SyncCollider(*c);
  }
  dirtyColliders_.clear();
}

void PhysicsWorld::SyncForStep() {
  // A destroyed component takes part in nothing from the moment it is destroyed, but it
  // is released (and heard of) only at the end of its frame: each step looks for them.
  for (Rigidbody2D* b : bodies_)
    if (!b->IsAlive() && b->body_ && b->body_->IsEnabled()) MarkDirty(*b);
  for (Collider2D* c : colliders_) {
    const ColliderState& s = *c->state_;
    if ((s.builtOn && !c->IsAlive()) || (s.host && !s.host->IsAlive())) MarkDirty(*c);
  }
  for (size_t i = 0; i < dirtyBodies_.size(); ++i)
    if (dirtyBodies_[i]->dirty_) SyncBody(*dirtyBodies_[i]);
  dirtyBodies_.clear();
  SyncPending();
  for (Rigidbody2D* b : bodies_)
    if (b->massDirty_ && b->body_) b->ApplyMassToBody();
}

void PhysicsWorld::GrowBounds(const b2Fixture& fixture) {
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
  const Vector2 lo = Convert::FromB2(box.lowerBound), hi = Convert::FromB2(box.upperBound);
  if (!hasBounds_) {
    hasBounds_ = true;
    boundsLower_ = lo;
    boundsUpper_ = hi;
    return;
  }
  boundsLower_ = {std::min(boundsLower_.x, lo.x), std::min(boundsLower_.y, lo.y)};
  boundsUpper_ = {std::max(boundsUpper_.x, hi.x), std::max(boundsUpper_.y, hi.y)};
}

void PhysicsWorld::GrowBounds(const Rigidbody2D& rb) {
  for (const b2Body* b : {rb.body_, rb.quietBody_})
    for (const b2Fixture* f = b ? b->GetFixtureList() : nullptr; f; f = f->GetNext()) GrowBounds(*f);
}

// ---- The step ----------------------------------------------------------------------------

void PhysicsWorld::ApplyQueued() {
  for (Rigidbody2D* rb : bodies_) {
    if (rb->body_ && Simulated(*rb)) {
      b2Body& body = *rb->body_;
      if (rb->moveQueued_) {
        Place(body, rb->moveTarget_, body.GetAngle());
        FollowBody(*rb);
      }
      if (rb->force_ != Vector2{}) body.ApplyForceToCenter(Convert::ToB2(rb->force_), true);
      if (rb->torque_ != 0.0f) body.ApplyTorque(rb->torque_, true);
    }
    // Queued for one step: a body that sat this one out does not get them later.
    rb->moveQueued_ = false;
    rb->force_ = {};
    rb->torque_ = 0.0f;
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->body_ || !Simulated(*rb)) continue;
    b2Vec2 p = rb->body_->GetPosition();
    float angle = rb->body_->GetAngle();
    if (p.x == rb->bodyX_ && p.y == rb->bodyY_ && angle == rb->bodyAngle_) continue;
    Transform& t = rb->transform();
    writingBack_ = rb;
    t.SetPosition({p.x, p.y, t.position().z});
    // Turning the world rotation about z keeps any facing flip about y.
    float turned = angle - rb->bodyAngle_;
    if (turned != 0.0f) t.SetRotation(Quaternion::AngleAxis(turned * Mathf::Rad2Deg, {0, 0, 1}) * t.rotation());
    writingBack_ = nullptr;
    FollowBody(*rb);
    GrowBounds(*rb);
    for (const b2Body* b : {rb->body_, rb->quietBody_})
      for (const b2Fixture* f = b ? b->GetFixtureList() : nullptr; f; f = f->GetNext())
        index_->FixtureMoved(*Convert::Owner(*f)->state_, *f, p - b2Vec2(rb->bodyX_, rb->bodyY_));
    ObjectPose pose = ObjectPose::Of(t);
    rb->objectPosition_ = pose.position;
    rb->objectAngle_ = pose.angle;
    rb->bodyX_ = p.x;
    rb->bodyY_ = p.y;
    rb->bodyAngle_ = angle;
  }
}

void PhysicsWorld::FindTriggerOverlaps(std::vector<std::pair<Collider2D*, Collider2D*>>& out) {
  out.clear();
  std::vector<Collider2D*>& near = nearColliders_;
  for (Collider2D* trigger : colliders_) {
    if (!trigger->isTrigger || !TakesPart(*trigger)) continue;
    const ColliderState& ts = *trigger->state_;
    // Only the trees of the layers this trigger meets are walked (an arrow's box over a
    // crowd of archers and other arrows brings up none of them); each collider comes once.
    const LayerMask meets = layers_.MaskOf(trigger->gameObject().layer);
    BeginQuery();
    near.clear();
    for (const b2Fixture* f : ts.fixtures) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
      index_->Query(box, meets, [&](const b2Fixture& fixture) {
        Collider2D* other = Convert::Owner(fixture);
        ColliderState& os = *other->state_;
        if (os.queryStamp == queryStamp_) return;
        os.queryStamp = queryStamp_;
        near.push_back(other);
      });
    }
    for (Collider2D* other : near) {
      if (other == trigger || &other->gameObject() == &trigger->gameObject()) continue;
      // Two triggers find each other twice; the older one tests the pair.
      if (other->isTrigger && other->GetInstanceID() < trigger->GetInstanceID()) continue;
      const ColliderState& os = *other->state_;
      if (ts.host && ts.host == os.host) continue;
      if (!TakesPart(*other)) continue;
      bool overlap = false;
      for (b2Fixture* a : ts.fixtures)
        for (b2Fixture* b : os.fixtures)
          if (!overlap && ShapeTests::Overlap(*a, *b)) overlap = true;
      if (overlap) out.emplace_back(trigger, other);
    }
  }
}

void PhysicsWorld::Step(float fixedDeltaTime) {
  // 1. Colliders and bodies that changed take their objects' transforms, activity and
  //    shapes.
  SyncForStep();
  // 2. Forces, torques and moves queued since the last step.
  ApplyQueued();
  // 3. One Box2D step. Of ours only the layer filter runs inside it: no hook.
  world_->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
  // 4. Bodies that moved give their pose back to their objects.
  WriteBack();
}

void PhysicsWorld::DispatchTriggers() {
  // The events are listed before any hook runs, so hooks may change anything; each enter
  // and stay is checked again just before it is sent.
  // The lists are kept from one step to the next. No hook can start another pass.
  std::vector<std::pair<Collider2D*, Collider2D*>>& overlapping = overlapping_;
  FindTriggerOverlaps(overlapping);
  std::vector<TriggerTracker::Event>& events = triggerEvents_;
  events.clear();
  triggers_->Update(overlapping, events);
  // While no pair has been taken out since the update, every pair listed is still held.
  const unsigned settled = triggers_->removals();
  for (const TriggerTracker::Event& e : events) {
    if (e.kind != TriggerTracker::Kind::Exit) {
      bool stillOn = TakesPart(*e.a) && TakesPart(*e.b) &&
                     (triggers_->removals() == settled || triggers_->Contains(e.a, e.b));
      if (!stillOn) {
        // An enter never heard must not be followed by an exit.
        if (e.kind == TriggerTracker::Kind::Enter) triggers_->Remove(e.a, e.b);
        continue;
      }
    }
    Deliver(e.kind, *e.a, *e.b);
    Deliver(e.kind, *e.b, *e.a);
  }
}

// ---- Queries -----------------------------------------------------------------------------

namespace {

// A ray meets a collider at the first of its fixtures that holds the origin (distance 0),
// else at the nearest fixture it reaches, the first of equals.
bool RayMeets(const std::vector<b2Fixture*>& fixtures, Vector2 origin, b2Vec2 d, bool moving, float distance,
              RaycastHit2D& hit) {
  const b2Vec2 o = Convert::ToB2(origin);
  bool found = false;
  for (b2Fixture* f : fixtures) {
    if (ShapeTests::Contains(*f, o)) {
      found = true;
      hit.distance = 0.0f;
      hit.point = origin;
      hit.normal = Convert::FromB2(-d);
      break;
    }
    float t = 0.0f;
    b2Vec2 n;
    if (moving && ShapeTests::Ray(*f, o, d, distance, t, n) && (!found || t < hit.distance)) {
      found = true;
      hit.distance = t;
      hit.point = Convert::FromB2(o + t * d);
      hit.normal = Convert::FromB2(n);
    }
  }
  return found;
}

// A swept shape meets a collider at the first of its fixtures it overlaps at the start
// (distance 0, at the fixture's point nearest the origin), else at the nearest one it
// reaches, the first of equals.
// Whether the fixture lies wholly inside the circle of `radius` about `centre` (by its box),
// and so overlaps it with no distance to compute. A negative radius holds nothing.
bool WhollyWithin(const b2Fixture& f, b2Vec2 centre, float radius) {
  if (radius < 0.0f) return false;
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
  const b2Vec2 far(std::max(std::fabs(box.lowerBound.x - centre.x), std::fabs(box.upperBound.x - centre.x)),
                   std::max(std::fabs(box.lowerBound.y - centre.y), std::fabs(box.upperBound.y - centre.y)));
  return far.LengthSquared() <= radius * radius;
}

// `within`: the radius of the query when it is a circle, else negative (see WhollyWithin).
// Whether the query shape at `start` meets the fixture where it stands.
bool MeetsAtStart(const b2Fixture& f, const b2DistanceProxy& shape, const b2Transform& start, float within) {
  b2Vec2 nearest;
  // A circle over a crowd (a search around a shooter) holds most of it whole.
  return WhollyWithin(f, start.p, within) || ShapeTests::Gap(f, shape, start, nearest) < ShapeTests::kTouch;
}

bool ShapeMeets(const std::vector<b2Fixture*>& fixtures, const b2DistanceProxy& shape, const b2Transform& start,
                b2Vec2 d, bool moving, float distance, float within, bool point, RaycastHit2D& hit) {
  bool found = false;
  for (b2Fixture* f : fixtures) {
    if (MeetsAtStart(*f, shape, start, within)) {
      found = true;
      hit.distance = 0.0f;
      hit.point = point ? Convert::FromB2(NearestPoint(*f, start.p)) : Vector2{};
      hit.normal = Convert::FromB2(-d);
      break;
    }
    float t = 0.0f;
    b2Vec2 p, n;
    if (moving && ShapeTests::Sweep(*f, shape, start, d, distance, t, p, n) && (!found || t < hit.distance)) {
      found = true;
      hit.distance = t;
      hit.point = Convert::FromB2(p);
      hit.normal = Convert::FromB2(n);
    }
  }
  return found;
}

bool ShapeOverlaps(const std::vector<b2Fixture*>& fixtures, const b2DistanceProxy& shape, const b2Transform& at) {
  for (b2Fixture* f : fixtures) {
    b2Vec2 nearest;
    if (ShapeTests::Gap(*f, shape, at, nearest) < ShapeTests::kTouch) return true;
  }
  return false;
}

bool HoldsPoint(const std::vector<b2Fixture*>& fixtures, b2Vec2 p) {
  for (b2Fixture* f : fixtures)
    if (ShapeTests::Contains(*f, p)) return true;
  return false;
}

// The world box around a query shape (corners, or one point, grown by its radius).
void ShapeBox(const b2Vec2* local, int count, float radius, const b2Transform& xf, Vector2& lower, Vector2& upper) {
  b2Vec2 lo = b2Mul(xf, local[0]), hi = lo;
  for (int i = 1; i < count; ++i) {
    b2Vec2 w = b2Mul(xf, local[i]);
    lo = b2Min(lo, w);
    hi = b2Max(hi, w);
  }
  lower = Convert::FromB2(lo) - Vector2{radius, radius};
  upper = Convert::FromB2(hi) + Vector2{radius, radius};
}

}  // namespace

bool PhysicsWorld::ReachInBounds(Vector2 origin, Vector2 direction, float margin, float& reach) const {
  if (!hasBounds_) return false;
  b2AABB box;
  box.lowerBound = Convert::ToB2(boundsLower_ - Vector2{margin, margin});
  box.upperBound = Convert::ToB2(boundsUpper_ + Vector2{margin, margin});
  float enter = 0.0f;
  return ShapeTests::RayThroughBox(box, Convert::ToB2(origin), Convert::ToB2(direction), enter, reach);
}

void PhysicsWorld::BeginQuery() {
  setAside_.clear();
  if (++queryStamp_ != 0) return;
  // Wrapped around: stamps left from long ago must not pass for this query's.
  for (Collider2D* c : colliders_) c->state_->queryStamp = 0;
  queryStamp_ = 1;
}

bool PhysicsWorld::Glance(Collider2D& c, LayerMask mask) {
  ColliderState& s = *c.state_;
  if (s.queryStamp == queryStamp_) return false;  // met already through another fixture
  s.queryStamp = queryStamp_;
  if (!c.IsAlive() || !c.enabled() || !mask.Contains(c.gameObject().layer)) return false;
  return !c.isTrigger || queriesHitTriggers_;
}

bool PhysicsWorld::Consider(Collider2D& c, LayerMask mask) {
  if (!Glance(c, mask)) return false;
  ColliderState& s = *c.state_;
  if (!c.gameObject().activeInHierarchy() || s.fixtures.empty()) return false;
  if (!s.host) return true;
  if (!s.host->IsAlive()) {
    // Its body was destroyed this frame: the collider stands on its own from now on, once
    // synced, which must wait until the broad phase is no longer being walked.
    setAside_.push_back(&c);
    return false;
  }
  // The body's object is this collider's or a parent, so it is active too.
  return s.host->enabled();
}

template <class Fn>
void PhysicsWorld::VisitBox(Vector2 lower, Vector2 upper, LayerMask mask, Fn&& test) {
  b2AABB box;
  box.lowerBound = Convert::ToB2(lower - Vector2{kQueryMargin, kQueryMargin});
  box.upperBound = Convert::ToB2(upper + Vector2{kQueryMargin, kQueryMargin});
  index_->Query(box, mask, [&](const b2Fixture& fixture) {
    Collider2D& c = *Convert::Owner(fixture);
    if (Consider(c, mask)) test(c);
  });
}

template <class Fn>
void PhysicsWorld::VisitRay(Vector2 origin, Vector2 direction, float reach, LayerMask mask, Fn&& test) {
  b2RayCastInput input;
  input.p1 = Convert::ToB2(origin);
  input.p2 = Convert::ToB2(origin + direction * reach);
  input.maxFraction = 1.0f;
  if (input.p1 == input.p2) {  // too short to be told from a point this far out
    VisitBox(origin, origin, mask, [&](Collider2D& c) { test(c, 1.0f); });
    return;
  }
  index_->RayCast(input, mask, [&](const b2Fixture& fixture, float maxFraction) {
    Collider2D& c = *Convert::Owner(fixture);
    return Consider(c, mask) ? test(c, maxFraction) : maxFraction;
  });
}

template <class Fn>
void PhysicsWorld::TestSetAside(Fn&& test) {
  for (size_t i = 0; i < setAside_.size(); ++i) {
    Collider2D& c = *setAside_[i];
    SyncCollider(c);
    if (TakesPart(c)) test(c);
  }
  setAside_.clear();
}

void PhysicsWorld::RayQuery(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                            std::vector<RaycastHit2D>& out, bool all) {
  const FrameProfile::Part outerPart = FrameProfile::Enter(FrameProfile::Part::Physics);
  out.clear();
  SyncPending();
  BeginQuery();
  const float length = direction.Magnitude();
  const bool moving = length > 1e-6f && distance > 0.0f;
  const b2Vec2 d = moving ? b2Vec2(direction.x / length, direction.y / length) : b2Vec2(0.0f, 0.0f);
  auto test = [&](Collider2D& c) {
    RaycastHit2D hit;
    if (!RayMeets(c.state_->fixtures, origin, d, moving, distance, hit)) return false;
    hit.collider = &c;
    hit.fraction = std::isfinite(distance) && distance > 0.0f ? hit.distance / distance : 0.0f;
    out.push_back(std::move(hit));
    return true;
  };
  // An unlimited ray ends where the world's box does.
  float reach = distance;
  if (!moving) {
    VisitBox(origin, origin, mask, test);
  } else if (std::isfinite(distance) || ReachInBounds(origin, Convert::FromB2(d), kQueryMargin, reach)) {
    reach = std::min(reach, distance) + kQueryMargin;
    VisitRay(origin, Convert::FromB2(d), reach, mask, [&](Collider2D& c, float maxFraction) {
      if (!test(c) || all) return maxFraction;
      // One hit is wanted: nothing beyond this one can come first (equals still can).
      return std::min(maxFraction, (out.back().distance + kQueryMargin) / reach);
    });
  }
  TestSetAside(test);
  FrameProfile::Leave(outerPart);
  FinishHits(out, all);
}

void PhysicsWorld::ShapeQuery(const Vector2* vertices, int count, float radius, Vector2 origin, float angle,
                              Vector2 direction, float distance, LayerMask mask, std::vector<RaycastHit2D>& out,
                              bool all, bool points) {
  const FrameProfile::Part outerPart = FrameProfile::Enter(FrameProfile::Part::Physics);
  out.clear();
  SyncPending();
  BeginQuery();
  b2Vec2 local[4];
  for (int i = 0; i < count; ++i) local[i] = Convert::ToB2(vertices[i]);
  b2DistanceProxy shape;
  shape.Set(local, count, std::max(0.0f, radius));
  const b2Transform start(Convert::ToB2(origin), b2Rot(angle * Mathf::Deg2Rad));
  const float length = direction.Magnitude();
  const bool moving = length > 1e-6f && distance > 0.0f;
  const b2Vec2 d = moving ? b2Vec2(direction.x / length, direction.y / length) : b2Vec2(0.0f, 0.0f);
  const float within = count == 1 ? shape.m_radius : -1.0f;
  auto test = [&](Collider2D& c) {
    RaycastHit2D hit;
    if (!ShapeMeets(c.state_->fixtures, shape, start, d, moving, distance, within, points, hit)) return;
    hit.collider = &c;
    hit.fraction = std::isfinite(distance) && distance > 0.0f ? hit.distance / distance : 0.0f;
    out.push_back(std::move(hit));
  };
  Vector2 lower, upper;
  ShapeBox(local, count, shape.m_radius, start, lower, upper);
  float extent = shape.m_radius;
  for (int i = 0; i < count; ++i) extent = std::max(extent, local[i].Length() + shape.m_radius);
  float reach = 0.0f;
  if (moving && ReachInBounds(origin, Convert::FromB2(d), extent + kQueryMargin, reach)) {
    // The box the shape sweeps through, as far as anything can be met.
    const Vector2 shift = Convert::FromB2(d) * std::min(reach, distance);
    lower = {std::min(lower.x, lower.x + shift.x), std::min(lower.y, lower.y + shift.y)};
    upper = {std::max(upper.x, upper.x + shift.x), std::max(upper.y, upper.y + shift.y)};
  }
  VisitBox(lower, upper, mask, test);
  TestSetAside(test);
  FrameProfile::Leave(outerPart);
  FinishHits(out, all);
}

void PhysicsWorld::OverlapQuery(const Vector2* vertices, int count, float radius, Vector2 point, float angle,
                                LayerMask mask, std::vector<Collider2D*>& out, Overlaps wanted) {
  const bool all = wanted == Overlaps::All;
  const FrameProfile::Part outerPart = FrameProfile::Enter(FrameProfile::Part::Physics);
  out.clear();
  SyncPending();
  BeginQuery();
  b2Vec2 local[4];
  for (int i = 0; i < count; ++i) local[i] = Convert::ToB2(vertices[i]);
  b2DistanceProxy shape;
  shape.Set(local, count, std::max(0.0f, radius));
  const b2Transform at(Convert::ToB2(point), b2Rot(angle * Mathf::Deg2Rad));
  Vector2 lower, upper;
  ShapeBox(local, count, shape.m_radius, at, lower, upper);
  // A fixture whose box lies inside an unturned query box, or inside the query circle,
  // overlaps it: no distance to compute (a probe's box over a crowd holds most of it).
  const bool plainBox = count == 4 && shape.m_radius == 0.0f && std::fabs(at.q.s) < 1e-7f;
  const bool circle = count == 1;
  auto inside = [&](const b2Fixture& f) {
    if (!plainBox && !circle) return false;
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    if (plainBox)
      return box.lowerBound.x >= lower.x && box.lowerBound.y >= lower.y && box.upperBound.x <= upper.x &&
             box.upperBound.y <= upper.y;
    const b2Vec2 far(std::max(std::fabs(box.lowerBound.x - at.p.x), std::fabs(box.upperBound.x - at.p.x)),
                     std::max(std::fabs(box.lowerBound.y - at.p.y), std::fabs(box.upperBound.y - at.p.y)));
    return far.LengthSquared() <= shape.m_radius * shape.m_radius;
  };
  b2AABB reach;
  reach.lowerBound = Convert::ToB2(lower) - b2Vec2(ShapeTests::kTouch, ShapeTests::kTouch);
  reach.upperBound = Convert::ToB2(upper) + b2Vec2(ShapeTests::kTouch, ShapeTests::kTouch);
  auto overlaps = [&](const Collider2D& c) {
    const std::vector<b2Fixture*>& fixtures = c.state_->fixtures;
    bool near = false;
    for (const b2Fixture* f : fixtures) {
      if (inside(*f)) return true;
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
      near = near || b2TestOverlap(box, reach);
    }
    // Boxes apart: apart (the index's boxes are fattened, so it brings up such ones).
    return near && ShapeOverlaps(fixtures, shape, at);
  };
  if (all) {
    auto test = [&](Collider2D& c) {
      if (overlaps(c)) out.push_back(&c);
    };
    VisitBox(lower, upper, mask, test);
    TestSetAside(test);
  } else if (wanted == Overlaps::Any) {
    Collider2D* met = nullptr;
    b2AABB box;
    box.lowerBound = Convert::ToB2(lower - Vector2{kQueryMargin, kQueryMargin});
    box.upperBound = Convert::ToB2(upper + Vector2{kQueryMargin, kQueryMargin});
    index_->QueryUntil(box, mask, [&](const b2Fixture& fixture) {
      Collider2D& c = *Convert::Owner(fixture);
      if (!Consider(c, mask) || !overlaps(c)) return false;
      met = &c;
      return true;
    });
    // Colliders whose body went this frame are synced either way (as every query does).
    TestSetAside([&](Collider2D& c) {
      if (met == nullptr && overlaps(c)) met = &c;
    });
    if (met != nullptr) out.push_back(met);
  } else {
    // The first in creation order is wanted. While the index is walked only the cheap
    // checks are made; then the candidates are taken in creation order, each checked in
    // full and tested, and the first that overlaps ends the query: a probe's box over a
    // crowd looks closely at one or two.
    std::vector<Collider2D*>& candidates = candidates_;
    candidates.clear();
    b2AABB box;
    box.lowerBound = Convert::ToB2(lower - Vector2{kQueryMargin, kQueryMargin});
    box.upperBound = Convert::ToB2(upper + Vector2{kQueryMargin, kQueryMargin});
    index_->Query(box, mask, [&](const b2Fixture& fixture) {
      Collider2D& c = *Convert::Owner(fixture);
      if (Glance(c, mask)) candidates.push_back(&c);
    });
    // A heap with the oldest on top: the one or two looked at cost no sort of the crowd.
    auto later = [](const Collider2D* a, const Collider2D* b) { return CreationOrder(b, a); };
    std::make_heap(candidates.begin(), candidates.end(), later);
    while (!candidates.empty()) {
      std::pop_heap(candidates.begin(), candidates.end(), later);
      Collider2D* c = candidates.back();
      candidates.pop_back();
      const ColliderState& s = *c->state_;
      if (!c->gameObject().activeInHierarchy() || s.fixtures.empty()) continue;
      if (s.host && !s.host->IsAlive()) {
        // Its body was destroyed this frame: it stands on its own from now on, once synced
        // (the index is no longer being walked).
        SyncCollider(*c);
        if (!TakesPart(*c)) continue;
      } else if (s.host && !s.host->enabled()) {
        continue;
      }
      if (overlaps(*c)) {
        out.push_back(c);
        break;
      }
    }
  }
  FrameProfile::Leave(outerPart);
  FinishColliders(out, all);
}

namespace {
constexpr Vector2 kPoint[1] = {{0.0f, 0.0f}};
std::array<Vector2, 4> BoxCorners(Vector2 size) {
  Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}};
}
}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  RayQuery(origin, direction, distance, mask, hits_, false);
  return FirstOrEmpty(hits_);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   LayerMask mask) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, distance, mask, hits);
  return hits;
}

int PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                             std::vector<RaycastHit2D>& results) {
  RayQuery(origin, direction, distance, mask, results, true);
  return static_cast<int>(results.size());
}

RaycastHit2D PhysicsWorld::Linecast(Vector2 start, Vector2 end, LayerMask mask) {
  RayQuery(start, end - start, (end - start).Magnitude(), mask, hits_, false);
  return FirstOrEmpty(hits_);
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vector2 start, Vector2 end, LayerMask mask) {
  std::vector<RaycastHit2D> hits;
  LinecastAll(start, end, mask, hits);
  return hits;
}

int PhysicsWorld::LinecastAll(Vector2 start, Vector2 end, LayerMask mask, std::vector<RaycastHit2D>& results) {
  RayQuery(start, end - start, (end - start).Magnitude(), mask, results, true);
  return static_cast<int>(results.size());
}

RaycastHit2D PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                      LayerMask mask) {
  ShapeQuery(kPoint, 1, radius, origin, 0.0f, direction, distance, mask, hits_, false);
  return FirstOrEmpty(hits_);
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                      float distance, LayerMask mask) {
  std::vector<RaycastHit2D> hits;
  CircleCastAll(origin, radius, direction, distance, mask, hits);
  return hits;
}

int PhysicsWorld::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask,
                                std::vector<RaycastHit2D>& results) {
  ShapeQuery(kPoint, 1, radius, origin, 0.0f, direction, distance, mask, results, true);
  return static_cast<int>(results.size());
}

int PhysicsWorld::CircleMeetsAll(Vector2 origin, float radius, LayerMask mask, std::vector<RaycastHit2D>& results) {
  ShapeQuery(kPoint, 1, radius, origin, 0.0f, {}, 0.0f, mask, results, true, /*points=*/false);
  return static_cast<int>(results.size());
}

Vector2 PhysicsWorld::StillCirclePoint(const Collider2D& collider, Vector2 origin, float radius) const {
  // The shape and the place ShapeQuery makes of a circle that does not move.
  const b2Vec2 local = Convert::ToB2(kPoint[0]);
  b2DistanceProxy shape;
  shape.Set(&local, 1, std::max(0.0f, radius));
  const b2Transform start(Convert::ToB2(origin), b2Rot(0.0f));
  for (const b2Fixture* f : collider.state_->fixtures)
    if (MeetsAtStart(*f, shape, start, shape.m_radius)) return Convert::FromB2(NearestPoint(*f, start.p));
  return origin;
}

RaycastHit2D PhysicsWorld::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                   LayerMask mask) {
  auto corners = BoxCorners(size);
  ShapeQuery(corners.data(), 4, 0.0f, origin, angle, direction, distance, mask, hits_, false);
  return FirstOrEmpty(hits_);
}

std::vector<RaycastHit2D> PhysicsWorld::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                   float distance, LayerMask mask) {
  std::vector<RaycastHit2D> hits;
  BoxCastAll(origin, size, angle, direction, distance, mask, hits);
  return hits;
}

int PhysicsWorld::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                             LayerMask mask, std::vector<RaycastHit2D>& results) {
  auto corners = BoxCorners(size);
  ShapeQuery(corners.data(), 4, 0.0f, origin, angle, direction, distance, mask, results, true);
  return static_cast<int>(results.size());
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 point, float radius, LayerMask mask) {
  OverlapQuery(kPoint, 1, radius, point, 0.0f, mask, found_, Overlaps::First);
  return found_.empty() ? nullptr : found_[0];
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 point, float radius, LayerMask mask) {
  std::vector<Collider2D*> found;
  OverlapCircleAll(point, radius, mask, found);
  return found;
}

int PhysicsWorld::OverlapCircleAll(Vector2 point, float radius, LayerMask mask, std::vector<Collider2D*>& results) {
  OverlapQuery(kPoint, 1, radius, point, 0.0f, mask, results, Overlaps::All);
  return static_cast<int>(results.size());
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask mask) {
  auto corners = BoxCorners(size);
  OverlapQuery(corners.data(), 4, 0.0f, point, angle, mask, found_, Overlaps::First);
  return found_.empty() ? nullptr : found_[0];
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vector2 point, Vector2 size, float angle, LayerMask mask) {
  std::vector<Collider2D*> found;
  OverlapBoxAll(point, size, angle, mask, found);
  return found;
}

int PhysicsWorld::OverlapBoxAll(Vector2 point, Vector2 size, float angle, LayerMask mask,
                                std::vector<Collider2D*>& results) {
  auto corners = BoxCorners(size);
  OverlapQuery(corners.data(), 4, 0.0f, point, angle, mask, results, Overlaps::All);
  return static_cast<int>(results.size());
}

bool PhysicsWorld::OverlapCircleAny(Vector2 point, float radius, LayerMask mask) {
  OverlapQuery(kPoint, 1, radius, point, 0.0f, mask, found_, Overlaps::Any);
  return !found_.empty();
}

bool PhysicsWorld::OverlapBoxAny(Vector2 point, Vector2 size, float angle, LayerMask mask) {
  auto corners = BoxCorners(size);
  OverlapQuery(corners.data(), 4, 0.0f, point, angle, mask, found_, Overlaps::Any);
  return !found_.empty();
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask) {
  const FrameProfile::Part outerPart = FrameProfile::Enter(FrameProfile::Part::Physics);
  found_.clear();
  SyncPending();
  BeginQuery();
  const b2Vec2 p = Convert::ToB2(point);
  auto test = [&](Collider2D& c) {
    if (HoldsPoint(c.state_->fixtures, p)) found_.push_back(&c);
  };
  VisitBox(point, point, mask, test);
  TestSetAside(test);
  FrameProfile::Leave(outerPart);
  FinishColliders(found_, false);
  return found_.empty() ? nullptr : found_[0];
}

}  // namespace rt
