#pragma once

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Vector2.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/LayerCollisionTable.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/TriggerTracker.h"

class b2Body;
class b2ContactFilter;
class b2Fixture;
class b2World;

namespace rt {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
class QueryIndex;
class TriggerTracker;

/// The 2D physics of a runtime (Box2D underneath), reached with runtime.physics() or through
/// the Physics2D shorthands. The step is fixed: in each fixed step of the runtime, each
/// Time::fixedDeltaTime() long (0.02 s by default), the runtime calls Step, then (after the
/// start hooks of components made meanwhile) DispatchTriggers. Step, in order:
///   1. every collider and body that changed takes its object's transform, activity and
///      shape; what was destroyed since the last step takes part no more;
///   2. the forces and moves queued since the last step are applied;
///   3. one Box2D step (solid colliders touch where their layers meet; triggers make no
///      Box2D contacts: DispatchTriggers finds their overlaps itself; fixtures that can meet
///      nothing in Box2D are not in its broad phase at all, so bodies carrying only such
///      ones, arrows turned along their flight, cost it no box moves and no pair search);
///   4. bodies that moved give their pose back to their objects' transforms.
///
/// A collider or body is brought up to date when it changed: its object moved (its
/// transform or an ancestor's), one of its settings was assigned, it or its body was
/// enabled, disabled, made or destroyed. Queries run at once against the colliders as they
/// are now (no step needed after moving an object): each first brings up to date what
/// changed, then asks Box2D's broad phase for the colliders near it and tests only those
/// exactly, so its cost follows what it meets, not how many colliders exist. Every query
/// takes a layer mask: only colliders whose object's layer is in it are seen; the default
/// is Layers::DefaultQueryLayers() (every layer but "Ignore Raycast"). Directions need not
/// be unit length. An unlimited distance is the default. Conventions shared by all queries:
///   - Triggers are seen while queriesHitTriggers() is true (the default).
///   - A query that starts inside or overlapping a collider hits it at distance 0 (normal:
///     the reverse of the direction). Edges have no inside.
///   - A cast or overlap with zero distance or zero direction is an overlap test at the
///     origin.
///   - One hit per collider. "All" queries return hits sorted by distance, nearest first;
///     equal distances in the colliders' creation order. The single-hit form returns the
///     first of that order. Overlap lists are in the colliders' creation order.
class PhysicsWorld {
 public:
  /// The default distance of casts: no limit.
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  /// Made by the runtime on first use; gravity (0, -9.81), queries see triggers.
  PhysicsWorld();
  ~PhysicsWorld();

  /// Gravity in units per second squared; (0, -9.81) by default.
  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);
  /// Whether queries see trigger colliders; true by default (probes, arrows and taps look
  /// for trigger colliders of enemies, bullets and zones).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

  // ---- Layers that meet ------------------------------------------------------------------

  /// Whether colliders of layers `a` and `b` meet: solid ones touch (and push each other in
  /// Box2D), trigger contacts between them are reported. Every layer meets every layer, its
  /// own too, until told otherwise; what is set holds both ways and takes effect at the next
  /// step, as does an object's change of layer. Queries are not affected: each has its own
  /// layer mask.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return !layers_.Meets(a, b); }
  /// Makes `layer` meet exactly the layers of `mask` (each of them meets it back; the others
  /// no longer do).
  void SetLayerCollisionMask(int layer, LayerMask mask);
  LayerMask GetLayerCollisionMask(int layer) const { return layers_.MaskOf(layer); }

  // ---- Queries -------------------------------------------------------------------------

  /// The first collider along the ray from `origin` toward `direction` within `distance`.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                       LayerMask mask = Layers::DefaultQueryLayers());
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                                       LayerMask mask = Layers::DefaultQueryLayers());
  /// The ray from `start` to `end`; a line of zero length is a point test at `start`.
  RaycastHit2D Linecast(Vector2 start, Vector2 end, LayerMask mask = Layers::DefaultQueryLayers());
  std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, LayerMask mask = Layers::DefaultQueryLayers());
  /// A circle of `radius` swept from `origin` along `direction` for `distance`.
  RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kUnlimited,
                          LayerMask mask = Layers::DefaultQueryLayers());
  std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                          float distance = kUnlimited, LayerMask mask = Layers::DefaultQueryLayers());
  /// A box of `size` turned by `angle` degrees, swept from `origin` along `direction`.
  RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance = kUnlimited,
                       LayerMask mask = Layers::DefaultQueryLayers());
  std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                       float distance = kUnlimited, LayerMask mask = Layers::DefaultQueryLayers());
  /// Colliders overlapping (or touching) a circle, a box turned by `angle` degrees, or
  /// containing a point; nullptr / empty when none.
  Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask = Layers::DefaultQueryLayers());
  std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, LayerMask mask = Layers::DefaultQueryLayers());
  Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask mask = Layers::DefaultQueryLayers());
  std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                         LayerMask mask = Layers::DefaultQueryLayers());
  Collider2D* OverlapPoint(Vector2 point, LayerMask mask = Layers::DefaultQueryLayers());
  /// Whether anything overlaps the circle or the box: OverlapCircle / OverlapBox != nullptr,
  /// without finding which collider comes first in creation order. The walk ends at the
  /// first overlap met, so a probe that only asks whether something is there over a crowd
  /// looks at one collider, not at all of them.
  bool OverlapCircleAny(Vector2 point, float radius, LayerMask mask = Layers::DefaultQueryLayers());
  bool OverlapBoxAny(Vector2 point, Vector2 size, float angle, LayerMask mask = Layers::DefaultQueryLayers());

  /// The "All" queries into a list the caller keeps: `results` is replaced by what the list
  /// form would return (its room is kept, so a list reused every frame stops allocating once
  /// it has grown to the crowd it meets); returns how many.
  int RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask, std::vector<RaycastHit2D>& results);
  int LinecastAll(Vector2 start, Vector2 end, LayerMask mask, std::vector<RaycastHit2D>& results);
  int CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask,
                    std::vector<RaycastHit2D>& results);
  int BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance, LayerMask mask,
                 std::vector<RaycastHit2D>& results);
  int OverlapCircleAll(Vector2 point, float radius, LayerMask mask, std::vector<Collider2D*>& results);
  int OverlapBoxAll(Vector2 point, Vector2 size, float angle, LayerMask mask, std::vector<Collider2D*>& results);
  /// CircleCastAll of a circle that does not move (no direction, no distance), but without
  /// the hits' points, each left at zero: the same colliders in the same order. Finding a hit's
  /// point is most of such a query's cost over a crowd; a search that needs the points of only
  /// a few of the hits asks StillCirclePoint for those, before anything moves.
  int CircleMeetsAll(Vector2 origin, float radius, LayerMask mask, std::vector<RaycastHit2D>& results);
  /// The point CircleCastAll of a circle that does not move gives for `collider` (one it met);
  /// `origin` when the circle does not meet it.
  Vector2 StillCirclePoint(const Collider2D& collider, Vector2 origin, float radius) const;

  /// What Box2D's broad phase holds and has been asked to do, for benchmarks: whether the
  /// way bodies are placed and filtered keeps Box2D's contact search idle.
  struct Counters {
    /// Fixture boxes in Box2D's broad phase now.
    int boxes = 0;
    /// Contacts Box2D holds now (touching or not).
    int contacts = 0;
    /// Bodies with boxes in the broad phase placed by hand so far (their objects moved or
    /// turned by code): each makes Box2D move the boxes and search new contacts at the next
    /// step.
    long long placements = 0;
    /// Fixture pairs Box2D's broad phase brought up as possible new contacts so far (a
    /// moving body on one side).
    long long pairsConsidered = 0;
  };
  Counters counters() const;

  /// Brings every collider and body to its object's transform now, changed or not. Queries
  /// and steps bring what changed up to date themselves; nothing else needs to call it.
  void SyncTransforms();

  // ---- Frame ---------------------------------------------------------------------------

  /// One physics step (see the class comment). No hook of ours runs inside it.
  void Step(float fixedDeltaTime);
  /// The trigger contacts of the step just taken. A contact: a pair of colliders on
  /// different objects and different bodies, at least one a trigger, both taking part,
  /// of layers that meet, that overlap or touch. The first step of an overlap sends enter, then every step of
  /// it (the first included) sends stay; the first step without it sends exit, also when
  /// one side was disabled, deactivated or destroyed (a destroyed collider's exits are sent
  /// when it is released at the end of its frame, if no step came first). Each call goes
  /// to every live, enabled component of each side's object that is active, with the other
  /// collider. Order in a step: all exits, then enters, then stays, each in the order of
  /// the colliders' creation. Hooks may destroy, deactivate, create or move anything: an
  /// enter or stay whose pair stopped taking part meanwhile is not sent. A component that
  /// has not had its start hook yet (one added by a callback of this pass) hears nothing.
  void DispatchTriggers();

  // ---- Used by colliders and bodies ------------------------------------------------------

  /// From OnCreate: the component is known to the world from now on.
  void Register(Collider2D& collider);
  void Register(Rigidbody2D& body);
  /// The collider is being released: its pending exits are sent now.
  void ColliderReleased(Collider2D& collider);
  /// From the destructors; removes every trace without calling anything.
  void Forget(Collider2D& collider);
  void Forget(Rigidbody2D& body);
  /// The collider must be brought up to date before the next query or step: a setting was
  /// assigned, or it was enabled or disabled.
  void MarkDirty(Collider2D& collider);
  /// The collider's object moved (its transform or an ancestor's changed).
  void ColliderMoved(Collider2D& collider);
  /// The body's object moved.
  void BodyMoved(Rigidbody2D& body);
  /// The body was enabled or disabled: it and the colliders it carries change.
  void BodyActivityChanged(Rigidbody2D& body);

 private:
  void LayersChanged();
  FixtureBuilder::Filter FilterOf(const Collider2D& collider) const;
  /// The disabled Box2D body, made on first use, that carries the body's fixtures which meet
  /// nothing in Box2D; FollowBody keeps it at the body's pose.
  b2Body& QuietBody(Rigidbody2D& body);
  void FollowBody(Rigidbody2D& body);
  void SyncBody(Rigidbody2D& body);
  void SyncCollider(Collider2D& collider);
  void DropFixtures(Collider2D& collider);
  Rigidbody2D* FindHost(const Collider2D& collider) const;
  bool Simulated(const Rigidbody2D& body) const;
  bool TakesPart(const Collider2D& collider) const;
  void MarkDirty(Rigidbody2D& body);
  void MarkCollidersBelow(const Transform& top);
  /// Brings the colliders marked dirty up to date (before every query).
  void SyncPending();
  /// Brings everything that changed since the last step up to date (step 1).
  void SyncForStep();
  /// The world box every fixture lies in grows to take in the fixture (or the body's).
  void GrowBounds(const b2Fixture& fixture);
  void GrowBounds(const Rigidbody2D& body);
  /// How far along the ray from `origin` (unit `direction`) the world box, grown by
  /// `margin`, reaches; false when the ray misses it.
  bool ReachInBounds(Vector2 origin, Vector2 direction, float margin, float& reach) const;
  /// Starts a query: every collider is looked at once at most.
  void BeginQuery();
  /// Whether a query with this mask tests a collider the broad phase brought up (once per
  /// query; a collider whose body was destroyed is set aside for TestSetAside).
  bool Consider(Collider2D& collider, LayerMask mask);
  /// The cheap part of Consider: not met yet in this query, alive, enabled, of the mask's
  /// layers, not a trigger left out.
  bool Glance(Collider2D& collider, LayerMask mask);
  /// Calls test(collider, maxFraction) -> new maxFraction for each considered collider whose
  /// fixtures the broad phase finds along the segment (`reach` long); VisitBox calls
  /// test(collider) for those in the box.
  template <class Fn>
  void VisitRay(Vector2 origin, Vector2 direction, float reach, LayerMask mask, Fn&& test);
  template <class Fn>
  void VisitBox(Vector2 lower, Vector2 upper, LayerMask mask, Fn&& test);
  /// Tests the colliders set aside because their body was destroyed: synced first, they
  /// stand on their own from now on.
  template <class Fn>
  void TestSetAside(Fn&& test);
  void ApplyQueued();
  void WriteBack();
  void FindTriggerOverlaps(std::vector<std::pair<Collider2D*, Collider2D*>>& out);
  void RayQuery(Vector2 origin, Vector2 direction, float distance, LayerMask mask, std::vector<RaycastHit2D>& out,
                bool all);
  // `points`: each hit gets its point (else it is left at zero: CircleMeetsAll).
  void ShapeQuery(const Vector2* vertices, int count, float radius, Vector2 origin, float angle, Vector2 direction,
                  float distance, LayerMask mask, std::vector<RaycastHit2D>& out, bool all, bool points = true);
  /// What an overlap query gives: the first overlapping collider in creation order, every
  /// one in that order, or any one (the first met).
  enum class Overlaps { First, All, Any };
  void OverlapQuery(const Vector2* vertices, int count, float radius, Vector2 point, float angle, LayerMask mask,
                    std::vector<Collider2D*>& out, Overlaps wanted);

  /// Box2D's SetTransform, counted when the body has boxes in the broad phase.
  void Place(b2Body& body, Vector2 position, float angle);

  // Declared before the world, which uses them until its end.
  LayerCollisionTable layers_;
  std::unique_ptr<b2ContactFilter> filter_;
  std::unique_ptr<b2World> world_;
  long long placements_ = 0;
  std::unique_ptr<TriggerTracker> triggers_;
  std::unique_ptr<QueryIndex> index_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::unordered_map<const GameObject*, Rigidbody2D*> bodyByObject_;
  // Waiting to be brought up to date; each also carries its own dirty flag.
  std::vector<Collider2D*> dirtyColliders_;
  std::vector<Rigidbody2D*> dirtyBodies_;
  // While a body gives its pose back to its object, the colliders it carries move with it
  // and need no rebuilding.
  Rigidbody2D* writingBack_ = nullptr;
  // Every fixture lies in this box (it only grows); unlimited casts end at its edge.
  bool hasBounds_ = false;
  Vector2 boundsLower_{};
  Vector2 boundsUpper_{};
  // Reused by queries so that the many small ones of a frame do not allocate.
  unsigned queryStamp_ = 0;
  std::vector<Collider2D*> setAside_;
  std::vector<RaycastHit2D> hits_;
  std::vector<Collider2D*> found_;
  std::vector<Collider2D*> candidates_;
  // Reused by the trigger pass and by releases.
  std::vector<std::pair<Collider2D*, Collider2D*>> overlapping_;
  std::vector<TriggerTracker::Event> triggerEvents_;
  std::vector<Collider2D*> nearColliders_;
  std::vector<Collider2D*> released_;
  std::vector<Collider2D*> forgotten_;
  bool queriesHitTriggers_ = true;
};

}  // namespace rt
