/*
 * Checks the 2D physics world through a running runtime: what rays, casts and overlaps meet, which
 * trigger calls objects get, which layers collide and how rigid bodies move. Tests build a scene
 * with the fixture's helpers, then query it at once, or advance it with Steps and look at
 * positions, velocities or the log. Trigger calls arrive through TriggerRecorder in one shared
 * log, which Take empties between checks. Several tests are tables of scenes: some keep their
 * cases apart by layer within one world, others replace the runtime for each case, after which
 * references into the old one are dead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/RuntimeFixture.h"

namespace {

using rt::Collider2D;
using rt::GameObject;
using rt::LayerMask;
using rt::Vector2;
using Lines = std::vector<std::string>;

// Frame length that Steps hands to the runtime. It has to equal the fixed step, or a frame would
// hold no step or several; the expected speeds and distances below are multiples of it too.
constexpr float kStep = 0.02f;

// Writes "<own object>.<Enter|Stay|Exit>(<other object>)" for every trigger call it gets.
class TriggerRecorder : public rt::Behaviour {
 public:
  // The log is held by reference, so recorders on several objects write into one list and the
  // order of calls between objects can be compared.
  explicit TriggerRecorder(Lines& log) : log_(log) {}
  void OnTriggerEnter(Collider2D& other) override { Write("Enter", other); }
  void OnTriggerStay(Collider2D& other) override { Write("Stay", other); }
  void OnTriggerExit(Collider2D& other) override { Write("Exit", other); }
  // Optional action run on an enter call. It runs after the line is logged, so an action that
  // destroys the other object still leaves its own call on record.
  std::function<void(Collider2D&)> onEnter;

 private:
  void Write(const char* what, Collider2D& other) {
    log_.push_back(gameObject().name + "." + what + "(" + other.gameObject().name + ")");
    // The comparison goes through std::string because comparing two char pointers would compare
    // addresses, not text.
    if (onEnter && std::string(what) == "Enter") onEnter(other);
  }
  Lines& log_;
};

// The helpers look up the runtime on each call and cache nothing from it, so a test may replace
// `runtime` between two cases and go on using them.
class PhysicsTest : public testing_support::RuntimeFixture {
 protected:
  // Fetched anew on each call: a reference kept across a change of runtime would point into a
  // destroyed world.
  rt::PhysicsWorld& world() { return runtime->System<rt::PhysicsWorld>(); }

  // Layer and position are set before the caller adds a component, so a collider or body added to
  // the result starts out on the right layer and in the right place.
  GameObject& At(const std::string& name, Vector2 position, int layer = 0) {
    GameObject& o = Object(name);
    o.layer = layer;
    o.transform().SetPosition(position);
    return o;
  }
  // `size` is the full width and height, centred on the position: size {2, 2} at x = 5 has its
  // faces at x = 4 and x = 6. Most expected distances below start from this.
  rt::BoxCollider2D& Box(const std::string& name, Vector2 position, Vector2 size, int layer = 0) {
    auto& box = At(name, position, layer).AddComponent<rt::BoxCollider2D>();
    box.size = size;
    return box;
  }
  // Runs `n` frames of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runtime->RunFrame(kStep);
  }
  // Hands over the calls logged since the last Take. A moved-from vector may hold anything valid,
  // so the clear is what guarantees that the next check starts from an empty log.
  Lines Take() {
    Lines out = std::move(log);
    log.clear();
    return out;
  }
  // A miss becomes "-", so a test can compare hit and miss alike as text, without first asking
  // whether there is a collider to name.
  static std::string NameOf(const rt::RaycastHit2D& hit) { return hit ? hit.collider->gameObject().name : "-"; }
  static Lines Names(const std::vector<rt::RaycastHit2D>& hits) {
    Lines out;
    for (auto& h : hits) out.push_back(NameOf(h));
    return out;
  }
  static Lines Names(const std::vector<Collider2D*>& found) {
    Lines out;
    for (auto* c : found) out.push_back(c->gameObject().name);
    return out;
  }

  Lines log;
};

// Compares the two axes separately, so a failure shows which one is off. A tolerance of 0 demands
// equal values.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// ---- Queries -----------------------------------------------------------------------------

TEST_F(PhysicsTest, RaysMeetEachShapeAsItsTransformPlacesIt) {
  // One ray against one shape. `build` puts the shape on the layer it is given; `expectedDistance`
  // is in world units along the ray, whatever the length of `direction`.
  struct Case {
    const char* name;
    std::function<void(int layer)> build;
    Vector2 origin, direction;
    float distance;
    float expectedDistance;  // < 0: no hit
    Vector2 expectedNormal;
  };
  const float inf = rt::PhysicsWorld::kUnlimited;
  const std::vector<Case> cases = {
      {"box", [this](int l) { Box("box", {5, 0}, {2, 2}, l); }, {0, 0}, {1, 0}, 10, 4, {-1, 0}},
      {"box, long direction, unlimited", [this](int l) { Box("box", {5, 0}, {2, 2}, l); },
       {0, 0}, {3, 0}, inf, 4, {-1, 0}},
      {"box beyond the distance", [this](int l) { Box("box", {5, 0}, {2, 2}, l); }, {0, 0}, {1, 0},
       3.9f, -1, {}},
      {"box far away, unlimited", [this](int l) { Box("box", {5000, 0}, {2, 2}, l); }, {0, 0},
       {1, 0}, inf, 4999, {-1, 0}},
      {"circle", [this](int l) { At("circle", {0, 5}, l).AddComponent<rt::CircleCollider2D>().radius = 1; },
       {0, 0}, {0, 2}, inf, 4, {0, -1}},
      {"edge from its left", [this](int l) { At("edge", {3, 0}, l).AddComponent<rt::EdgeCollider2D>().points = {{0, -1}, {0, 1}}; },
       {0, 0}, {1, 0}, inf, 3, {-1, 0}},
      {"edge from its right", [this](int l) { At("edge", {3, 0}, l).AddComponent<rt::EdgeCollider2D>().points = {{0, -1}, {0, 1}}; },
       {6, 0}, {-1, 0}, inf, 3, {1, 0}},
      // The ray passes through the notch of an L: a convex hull would stop it at x = 13.
      {"concave polygon",
       [this](int l) {
         // The L has a foot 4 wide and 1 high and an upright 1 wide and 4 high. At y = 2 only the
         // upright is in the way, with its right face at x = 10 + 1 = 11, so the ray from x = 20
         // travels 9.
         At("polygon", {10, 0}, l).AddComponent<rt::PolygonCollider2D>().points = {{0, 0}, {4, 0}, {4, 1},
                                                                                     {1, 1}, {1, 4}, {0, 4}};
       },
       {20, 2}, {-1, 0}, inf, 9, {1, 0}},
      {"box turned 90 degrees",
       [this](int l) {
         // Turned, the 2 by 0.2 box spans x 4.9 to 5.1 and y -1 to 1, so a ray at y = 0.8 meets it
         // at 4.9. Unturned it would reach up to y = 0.1 only and the ray would miss.
         Box("box", {5, 0}, {2, 0.2f}, l).transform().SetEulerAngles({0, 0, 90});
       },
       {0, 0.8f}, {1, 0}, inf, 4.9f, {-1, 0}},
      {"offset box on an object facing right (turned 180 about y)",
       [this](int l) {
         // Half a turn about y mirrors the local x axis, so the offset of 1 points left: the
         // centre lies at 5 - 1 = 4 and the near face at 3.5. With the turn ignored the face would
         // be at 5.5.
         auto& box = Box("box", {5, 0}, {1, 1}, l);
         box.offset = {1, 0};
         box.transform().SetEulerAngles({0, 180, 0});
       },
       {0, 0}, {1, 0}, inf, 3.5f, {-1, 0}},
      {"box on a scaled parent",
       [this](int l) {
         GameObject& parent = At("parent", {5, 0}, l);
         // The child keeps the default size of 1; the parent's x scale of 2 makes it 2 wide, which
         // puts its near face at 5 - 1 = 4 instead of 4.5.
         parent.transform().SetLocalScale({2, 1, 1});
         GameObject& child = runtime->CreateObject("box", &parent.transform());
         child.layer = l;
         child.AddComponent<rt::BoxCollider2D>();
       },
       {0, 0}, {1, 0}, inf, 4, {-1, 0}},
  };
  // Shapes of earlier cases stay in the world while later ones run. A layer of its own per case,
  // with a mask of that one layer, keeps them out of each other's rays.
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const int layer = 8 + static_cast<int>(i);  // each case sees only its own colliders
    c.build(layer);
    rt::RaycastHit2D hit = world().Raycast(c.origin, c.direction, c.distance, LayerMask::Of(layer));
    if (c.expectedDistance < 0) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    ExpectNear(hit.normal, c.expectedNormal, 1e-4f, "normal");
    // Distance counts along the unit direction: for direction {3, 0} and distance 4 the point is 4
    // units out, not 12.
    Vector2 unit = c.direction.Normalized();
    ExpectNear(hit.point, c.origin + unit * c.expectedDistance, 1e-3f, "point");
    // The fraction is the distance over the length asked for, 4 / 10 = 0.4 in the first case. An
    // endless ray has no length to divide by, and its fraction is expected to be 0.
    float fraction = std::isinf(c.distance) ? 0.0f : c.expectedDistance / c.distance;
    EXPECT_NEAR(hit.fraction, fraction, 1e-4f);
  }
}

TEST_F(PhysicsTest, LayerMaskActivityAndDestructionDecideWhatQueriesSee) {
  // The wall's near face is at x = 4. The box on the ignored layer stands before it, from 1.5 to
  // 2.5, so finding the wall proves that the nearer box was left out and not merely farther away.
  Box("wall", {5, 0}, {2, 2}, 9);
  Box("ignored", {2, 0}, {1, 1}, rt::Layers::kIgnoreRaycast);
  auto seen = [&](LayerMask mask = rt::Layers::DefaultQueryLayers()) {
    return NameOf(world().Raycast({0, 0}, {1, 0}, 10, mask));
  };
  EXPECT_EQ(seen(), "wall");  // "Ignore Raycast" is left out by default
  EXPECT_EQ(seen(LayerMask::Of(rt::Layers::kIgnoreRaycast)), "ignored");
  EXPECT_EQ(seen(LayerMask::Of(8)), "-");

  GameObject& wall = *runtime->FindObject("wall");
  // Switching off the object and switching off the collider are two separate ways out of the
  // queries; each is tried alone, with the wall seen again in between.
  wall.SetActive(false);
  EXPECT_EQ(seen(), "-");
  wall.SetActive(true);
  EXPECT_EQ(seen(), "wall");
  wall.GetComponent<rt::BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(seen(), "-");
  wall.GetComponent<rt::BoxCollider2D>()->SetEnabled(true);
  // Re-enabled first, so that the destruction alone can explain the miss that follows.
  runtime->Destroy(wall);
  EXPECT_EQ(seen(), "-") << "gone at once, before the end of the frame";

  // A collider added while its object is inactive appears when the object does.
  GameObject& late = At("late", {7, 0}, 9);
  // Deactivated before the collider exists, so the collider never sees its object active until the
  // activation below.
  late.SetActive(false);
  late.AddComponent<rt::BoxCollider2D>();
  EXPECT_EQ(seen(), "-");
  late.SetActive(true);
  EXPECT_EQ(seen(), "late");
}

// A struck collider names the body that carries it, also when it was brought up to date
// before the body came, went or was destroyed in the same frame.
TEST_F(PhysicsTest, TheAttachedBodyIsTheOneThatCarriesTheColliderNow) {
  // The circle sits on a child with no body of its own at first, so its carrier has to be looked
  // up through the parents.
  GameObject& parent = At("parent", {5, 0});
  GameObject& child = runtime->CreateObject("child", &parent.transform());
  auto& circle = child.AddComponent<rt::CircleCollider2D>();
  // Returns the struck collider's plain pointer for comparison. The cast also makes the world
  // bring its colliders up to date, which sets the stage for the body changes that follow.
  auto seen = [&] { return world().Raycast({0, 0}, {1, 0}).collider.Raw(); };
  ASSERT_EQ(seen(), &circle);
  EXPECT_EQ(circle.attachedRigidbody(), nullptr) << "static";
  auto& rb = parent.AddComponent<rt::Rigidbody2D>();
  // Asked with no query since the body was added, so an answer remembered from the last query
  // would still be null here.
  EXPECT_EQ(circle.attachedRigidbody(), &rb) << "a body put above it after the query";
  ASSERT_EQ(seen(), &circle);
  EXPECT_EQ(circle.attachedRigidbody(), &rb) << "carried";
  auto& own = child.AddComponent<rt::Rigidbody2D>();
  EXPECT_EQ(circle.attachedRigidbody(), &own) << "the nearest body";
  ASSERT_EQ(seen(), &circle);
  // Destroys the body component, not the object. The object stays until the frame ends, and no
  // frame runs in this test, so the lookup must already pass over the destroyed body and go on to
  // the parent's.
  runtime->Destroy(own);
  EXPECT_EQ(circle.attachedRigidbody(), &rb) << "its own body destroyed this frame";
  runtime->Destroy(rb);
  EXPECT_EQ(circle.attachedRigidbody(), nullptr) << "every body destroyed this frame";
  // Its body gone, the collider stands on its own where it is: a single overlap finds it.
  EXPECT_EQ(world().OverlapBox({5, 0}, {1, 1}, 0), &circle);
  EXPECT_EQ(world().OverlapCircle({5, 0}, 0.2f), &circle);
}

// The box is checked by its near face: 5 - 1 = 4, then 8 - 1 = 7 after the move, then 8 - 2 = 6
// once it is 4 wide.
TEST_F(PhysicsTest, MovedObjectsAreFoundAtTheirNewPlaceWithoutAStep) {
  auto& box = Box("box", {5, 0}, {2, 2});
  EXPECT_NEAR(world().Raycast({0, 0}, {1, 0}).distance, 4, 1e-4f);
  box.transform().SetPosition({8, 0, 0});
  EXPECT_NEAR(world().Raycast({0, 0}, {1, 0}).distance, 7, 1e-4f);
  box.size = {4, 2};
  EXPECT_NEAR(world().Raycast({0, 0}, {1, 0}).distance, 6, 1e-4f);

  // A collider on a child of a rigid body is carried by that body and follows its parent.
  GameObject& body = At("body", {0, 20});
  auto& rb = body.AddComponent<rt::Rigidbody2D>();
  GameObject& part = runtime->CreateObject("part", &body.transform());
  // The part hangs 1 above the body. With the body at y = -20 its centre is at -19 and, with a
  // radius of 0.5, its lowest point at -19.5: 10.5 above the ray's start at -30.
  part.transform().SetLocalPosition({0, 1, 0});
  auto& partCollider = part.AddComponent<rt::CircleCollider2D>();
  EXPECT_EQ(partCollider.attachedRigidbody(), &rb);
  body.transform().SetPosition({0, -20, 0});
  rt::RaycastHit2D hit = world().Raycast({0, -30}, {0, 1}, 20);
  EXPECT_EQ(NameOf(hit), "part");
  EXPECT_NEAR(hit.distance, 10.5f, 1e-4f);
  // No frame has run, so no physics step can have refreshed the colliders for the queries above.
  EXPECT_EQ(rt::Time::frameCount(), 0);
}

// Each change comes between two queries of one frame, after the first has brought every
// collider up to date: the second must see it without a step.
TEST_F(PhysicsTest, EveryChangeBetweenTwoQueriesIsSeenByTheSecond) {
  // `build` makes the scene and returns the change to apply later. The returned closures capture
  // local references by reference, which binds the objects themselves; those belong to the runtime
  // and so outlive the call to `build`.
  struct Case {
    const char* name;
    // Builds what the ray along +x from the origin meets at distance 4; returns the change.
    std::function<std::function<void()>(int layer)> build;
    float after;  // < 0: no hit
  };
  // Adds a 2 by 2 box on a child at the parent's own origin, so a parent at x = 5 gives the near
  // face at 4 that the first cast expects.
  auto boxUnder = [this](GameObject& parent, int layer) -> rt::BoxCollider2D& {
    GameObject& child = runtime->CreateObject("box", &parent.transform());
    child.layer = layer;
    auto& box = child.AddComponent<rt::BoxCollider2D>();
    box.size = {2, 2};
    return box;
  };
  const std::vector<Case> cases = {
      {"parent moved",
       [&](int l) -> std::function<void()> {
         GameObject& parent = At("parent", {5, 0}, l);
         boxUnder(parent, l);
         // The box is never touched itself: moving the parent to 8 has to carry its face to 8 - 1
         // = 7.
         return [&parent] { parent.transform().SetPosition({8, 0, 0}); };
       },
       7},
      {"grandparent scaled",
       [&](int l) -> std::function<void()> {
         GameObject& grand = At("grand", {0, 0}, l);
         GameObject& parent = runtime->CreateObject("parent", &grand.transform());
         parent.transform().SetLocalPosition({5, 0, 0});
         boxUnder(parent, l);
         // The scale acts on the parent's offset and on the box: the centre goes from 5 to 10 and
         // the half width from 1 to 2, so the face is at 8.
         return [&grand] { grand.transform().SetLocalScale({2, 1, 1}); };
       },
       8},
      {"re-parented under a moved object",
       [&](int l) -> std::function<void()> {
         auto& box = Box("box", {5, 0}, {2, 2}, l);
         GameObject& other = At("other", {10, 0}, l);
         // With `false` the box keeps its local position of 5 rather than its world one, so under
         // an object at 10 it lands at 15, with its face at 14.
         return [&box, &other] { box.transform().SetParent(&other.transform(), false); };
       },
       14},
      {"turned 45 degrees",
       [&](int l) -> std::function<void()> {
         auto& box = Box("box", {5, 0}, {2, 2}, l);
         // Turned by 45 degrees the box leads with a corner, half a diagonal from its centre: 5 -
         // 1.414 = 3.586.
         return [&box] { box.transform().SetEulerAngles({0, 0, 45}); };
       },
       5 - std::sqrt(2.0f)},
      {"offset assigned",
       [&](int l) -> std::function<void()> {
         auto& box = Box("box", {5, 0}, {2, 2}, l);
         // The offset moves the centre from 5 to 7 and the face to 6. Plain field assignments like
         // this one give the world no call to react to, yet the next query must reflect them.
         return [&box] { box.offset = {2, 0}; };
       },
       6},
      {"radius assigned",
       [&](int l) -> std::function<void()> {
         auto& circle = At("circle", {5, 0}, l).AddComponent<rt::CircleCollider2D>();
         circle.radius = 1;
         return [&circle] { circle.radius = 2; };
       },
       3},
      {"polygon points assigned",
       [&](int l) -> std::function<void()> {
         auto& polygon = At("polygon", {5, 0}, l).AddComponent<rt::PolygonCollider2D>();
         polygon.points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
         // The same square shifted right by 2 in local space: its left side goes from -1 to 1, so
         // the hit moves from 4 to 6.
         return [&polygon] { polygon.points = {{1, -1}, {3, -1}, {3, 1}, {1, 1}}; };
       },
       6},
      {"edge points assigned",
       [&](int l) -> std::function<void()> {
         auto& edge = At("edge", {4, 0}, l).AddComponent<rt::EdgeCollider2D>();
         edge.points = {{0, -1}, {0, 1}};
         return [&edge] { edge.points = {{-2, -1}, {-2, 1}}; };
       },
       2},
      {"carrying body moved",
       [&](int l) -> std::function<void()> {
         GameObject& body = At("body", {5, 0}, l);
         body.AddComponent<rt::Rigidbody2D>();
         boxUnder(body, l);
         return [&body] { body.transform().SetPosition({8, 0, 0}); };
       },
       7},
      {"carrying body disabled",
       [&](int l) -> std::function<void()> {
         GameObject& body = At("body", {5, 0}, l);
         auto& rb = body.AddComponent<rt::Rigidbody2D>();
         boxUnder(body, l);
         // A disabled body takes the colliders it carries out of the queries, although the box and
         // its object are still enabled.
         return [&rb] { rb.SetEnabled(false); };
       },
       -1},
      {"carrying body disabled, moved, enabled",
       [&](int l) -> std::function<void()> {
         GameObject& body = At("body", {5, 0}, l);
         auto& rb = body.AddComponent<rt::Rigidbody2D>();
         boxUnder(body, l);
         return [this, &rb, &body, l] {
           rb.SetEnabled(false);
           // This query makes the world take note of the disabled body. Without it, the disabling
           // and enabling would cancel out before the world looked, and the move made in between
           // would go untested as a separate step.
           EXPECT_FALSE(world().Raycast({0, 0}, {1, 0}, rt::PhysicsWorld::kUnlimited, LayerMask::Of(l)));
           body.transform().SetPosition({8, 0, 0});
           rb.SetEnabled(true);
         };
       },
       7},
      {"carrying body destroyed: the collider stands on its own where it is",
       [&](int l) -> std::function<void()> {
         GameObject& body = At("body", {5, 0}, l);
         auto& rb = body.AddComponent<rt::Rigidbody2D>();
         boxUnder(body, l);
         return [this, &rb] { runtime->Destroy(rb); };
       },
       4},
      {"a disabled body put above it by a builder: no activation hooks, still carried",
       [&](int l) -> std::function<void()> {
         GameObject& parent = At("parent", {5, 0}, l);
         boxUnder(parent, l);
         return [this, &parent] {
           // Between these two calls the activation hooks are held back, so the disabled body
           // cannot announce itself through them; the world has to notice it above the box in some
           // other way.
           runtime->BeginConstruction();
           parent.AddComponent<rt::Rigidbody2D>().SetEnabled(false);
           runtime->EndConstruction();
         };
       },
       -1},
      {"another layer's collider moved into the queried layer",
       [&](int l) -> std::function<void()> {
         Box("box", {5, 0}, {2, 2}, l);
         // The sixteen cases use layers 8 to 23, so 29 is out of sight of their rays. This box,
         // with its face at x = 2, stands in front of the other from the start and counts only
         // once its layer changes.
         auto& near = Box("near", {3, 0}, {2, 2}, 29);
         return [&near, l] { near.gameObject().layer = l; };
       },
       2},
      {"the struck collider moved out of the queried layer",
       [&](int l) -> std::function<void()> {
         auto& box = Box("box", {5, 0}, {2, 2}, l);
         return [&box] { box.gameObject().layer = 29; };
       },
       -1},
      {"made a collider while inactive, then activated",
       [&](int l) -> std::function<void()> {
         Box("box", {5, 0}, {2, 2}, l);
         GameObject& late = At("late", {2, 0}, l);
         late.SetActive(false);
         // While its object is inactive this nearer box must not be met, so the first cast still
         // gives 4; afterwards its face at 2 - 1 = 1 comes first.
         late.AddComponent<rt::BoxCollider2D>().size = {2, 2};
         return [&late] { late.SetActive(true); };
       },
       1},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const int layer = 8 + static_cast<int>(i);
    auto change = c.build(layer);
    auto cast = [&] { return world().Raycast({0, 0}, {1, 0}, rt::PhysicsWorld::kUnlimited, LayerMask::Of(layer)); };
    // Does two jobs: it proves the scene was built as meant, and it brings the colliders up to
    // date so that the change comes after the world has seen them.
    ASSERT_NEAR(cast().distance, 4, 1e-4f) << "before";
    change();
    rt::RaycastHit2D hit = cast();
    if (c.after < 0) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, c.after, 1e-4f);
  }
  EXPECT_EQ(rt::Time::frameCount(), 0);

  // The trigger flag, while queries leave triggers out.
  world().SetQueriesHitTriggers(false);
  // A trigger box on a layer no case above has used, since their colliders are still in the world
  // around the same spot.
  auto& zone = Box("zone", {5, 0}, {2, 2}, 30);
  auto seen = [&] { return static_cast<bool>(world().OverlapPoint({5, 0}, LayerMask::Of(30))); };
  EXPECT_TRUE(seen());
  zone.isTrigger = true;
  EXPECT_FALSE(seen());
  zone.isTrigger = false;
  EXPECT_TRUE(seen());
}

// Bodies the step moves (far beyond where anything stood before, or carried by a parent
// body) are found where the step put them.
TEST_F(PhysicsTest, QueriesAfterAStepFindWhatTheStepMoved) {
  // Cases whose check runs after fifty steps. The returned check reads the bodies' places at that
  // time and compares the queries with them, so it does not depend on a precomputed path.
  struct Case {
    const char* name;
    // Builds the scene and returns, for after the steps, the check.
    std::function<std::function<void()>()> build;
  };
  const std::vector<Case> cases = {
      {"flown far beyond every other collider",
       [this]() -> std::function<void()> {
         Box("post", {-5, 0}, {1, 1});
         auto& box = Box("arrow", {0, 0}, {1, 1});
         auto& rb = box.gameObject().AddComponent<rt::Rigidbody2D>();
         rb.SetGravityScale(0);
         rb.SetVelocity({500, 0});
         return [this, &rb] {
           // The left face, half a unit behind the centre. It comes from the body's own position,
           // so the test needs to know only that the arrow got beyond 20, not exactly how far it
           // flew.
           const float face = rb.position().x - 0.5f;
           EXPECT_GT(face, 20) << "well beyond where anything stood";
           // The casts start to the right of the post and look away from it. They are compared by
           // contact point, not distance, because the circle and the box stop earlier than the ray
           // by their own half width.
           for (rt::RaycastHit2D hit : {world().Raycast({1, 0}, {1, 0}), world().CircleCast({1, 0}, 0.25f, {1, 0}),
                                        world().BoxCast({1, 0}, {0.5f, 0.5f}, 0, {1, 0})}) {
             EXPECT_EQ(NameOf(hit), "arrow");
             EXPECT_NEAR(hit.point.x, face, 1e-3f);
           }
         };
       }},
      {"carried by its own body below a falling body",
       [this]() -> std::function<void()> {
         GameObject& parent = At("parent", {0, 0});
         parent.AddComponent<rt::Rigidbody2D>();
         GameObject& child = runtime->CreateObject("child", &parent.transform());
         child.transform().SetLocalPosition({0, 1, 0});
         // A kinematic body does not fall by itself. It moves here because its parent's transform
         // falls, so the query must follow the hierarchy and not just the bodies that the step
         // moves.
         child.AddComponent<rt::Rigidbody2D>().SetBodyType(rt::RigidbodyType2D::Kinematic);
         child.AddComponent<rt::CircleCollider2D>().radius = 0.25f;
         return [this, &parent] {
           // The circle's centre is 1 above the parent and its radius 0.25. After fifty steps the
           // parent has fallen about 5 units, so this top lies well below 0.
           const float top = parent.transform().position().y + 1.25f;
           EXPECT_LT(top, 0);
           rt::RaycastHit2D hit = world().Raycast({0, 10}, {0, -1});
           EXPECT_EQ(NameOf(hit), "child");
           EXPECT_NEAR(hit.point.y, top, 1e-3f);
         };
       }},
      {"carried by a body disabled through the steps, then enabled",
       [this]() -> std::function<void()> {
         auto& box = Box("box", {0, 0}, {1, 1});
         auto& rb = box.gameObject().AddComponent<rt::Rigidbody2D>();
         rb.SetEnabled(false);
         return [this, &rb] {
           // Fifty steps have passed with the body disabled: the box is out of the queries and has
           // not fallen, as its top at 0.5 shows once the body is enabled.
           EXPECT_FALSE(world().Raycast({0, 10}, {0, -1}));
           rb.SetEnabled(true);
           EXPECT_NEAR(world().Raycast({0, 10}, {0, -1}).point.y, 0.5f, 1e-3f) << "where it was left";
         };
       }},
      {"given a body after queries had seen it standing",
       [this]() -> std::function<void()> {
         auto& box = Box("box", {0, 0}, {1, 1});
         // The query comes before the body exists, so the world has already taken the box in as
         // something that stands still and must drop that view when the body arrives.
         EXPECT_TRUE(world().Raycast({0, 10}, {0, -1}));
         box.gameObject().AddComponent<rt::Rigidbody2D>();
         return [this, &box] {
           const float top = box.transform().position().y + 0.5f;
           EXPECT_LT(top, 0);
           EXPECT_NEAR(world().Raycast({0, 10}, {0, -1}).point.y, top, 1e-3f);
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old runtime is destroyed before the next is made. Assigning the new one directly would
    // construct it while the old one was still alive.
    runtime.reset();
    runtime = std::make_unique<rt::Runtime>();
    auto check = c.build();
    Steps(50);
    check();
  }
}

TEST_F(PhysicsTest, AllHitsComeNearestFirstAndEqualDistancesInCreationOrder) {
  // Made in an order unlike their distances: the near faces are at 8, 2, 5 and 5. A list in
  // creation order therefore cannot pass for one in order of distance, and the two boxes at 5 show
  // how a tie is settled.
  Box("far", {9, 0}, {2, 2});
  Box("near", {3, 0}, {2, 2});
  Box("tie first", {6, 0}, {2, 2});
  Box("tie second", {6, 0}, {2, 2});
  const Lines byDistance = {"near", "tie first", "tie second", "far"};
  EXPECT_EQ(Names(world().RaycastAll({0, 0}, {1, 0})), byDistance);
  EXPECT_EQ(Names(world().LinecastAll({0, 0}, {20, 0})), byDistance);
  EXPECT_EQ(Names(world().CircleCastAll({0, 0}, 0.25f, {1, 0})), byDistance);
  EXPECT_EQ(Names(world().BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0})), byDistance);
  EXPECT_EQ(NameOf(world().Raycast({0, 0}, {1, 0})), "near");
  // Starts just past the near box, which ends at x = 4, so the two tied boxes come first and the
  // one made earlier must win.
  EXPECT_EQ(NameOf(world().Raycast({4.5f, 0}, {1, 0})), "tie first");

  // An overlap has no distance to sort by. The circle of radius 10 reaches all four boxes, and the
  // order falls back to the order they were made in.
  const Lines byCreation = {"far", "near", "tie first", "tie second"};
  EXPECT_EQ(Names(world().OverlapCircleAll({6, 0}, 10)), byCreation);
  EXPECT_EQ(Names(world().CircleCastAll({6, 0}, 10, {0, 0})), byCreation) << "overlap hits all at distance 0";
  std::vector<rt::RaycastHit2D> unplaced;
  world().CircleMeetsAll({6, 0}, 10, rt::Layers::DefaultQueryLayers(), unplaced);
  EXPECT_EQ(Names(unplaced), byCreation) << "the same without the points";
  EXPECT_EQ(world().OverlapCircle({6, 0}, 10)->gameObject().name, "far");
}

// The single-hit forms stop walking the broad phase at the nearest hit so far, the "all"
// forms walk it whole: over a crowded field full of exact ties (boxes stacked on one spot,
// fronts in line), made in an order unlike their places and partly moved between rounds,
// the single hit must always be the first of the list, and the forms filling a kept list
// must give the list.
TEST_F(PhysicsTest, SingleHitsAreTheFirstOfTheirListsOverACrowdedField) {
  // The seed is fixed and the standard defines this generator's output exactly, so every run
  // builds the same field and a failure can be repeated.
  std::mt19937 rng(7);
  // Gives 0 to n - 1, so n must be positive. The plain remainder keeps the draws the same
  // everywhere; the standard distributions may turn the same generator output into different
  // numbers on different libraries.
  auto uniform = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<rt::BoxCollider2D*> boxes;
  for (int i = 0; i < 120; ++i) {
    // The draws inside braces are evaluated from left to right, so x always takes the first number
    // and y the second. As function arguments their order would be open.
    const Vector2 cell{static_cast<float>(uniform(20)), static_cast<float>(uniform(6))};
    // Heights are 1, 1.5 or 2. The unique name matters: hits are compared by name below, and two
    // boxes sharing a name would hide a wrong choice between ties.
    auto& box = Box("box" + std::to_string(i), cell, {1, 1 + 0.5f * static_cast<float>(uniform(3))});
    if (uniform(4) == 0) box.isTrigger = true;
    // Some no query may meet: an inactive object, a disabled collider.
    if (uniform(15) == 0) box.gameObject().SetActive(false);
    if (uniform(15) == 0) box.SetEnabled(false);
    boxes.push_back(&box);
  }
  const std::vector<Vector2> directions = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-2, 1}, {1, -3}};
  rt::PhysicsWorld& w = world();
  // Lists kept across every query of the test, as a component keeps its own.
  std::vector<rt::RaycastHit2D> keptHits;
  std::vector<Collider2D*> keptColliders;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 30; ++i) {
      // Start points run from -2 to 21 in x and from -1.5 to 7.5 in y, so some queries begin
      // outside the field and some within it, even inside boxes.
      const Vector2 o{static_cast<float>(uniform(24)) - 2.0f, static_cast<float>(uniform(10)) - 2.0f + 0.5f};
      const Vector2 d = directions[static_cast<size_t>(uniform(static_cast<int>(directions.size())))];
      // About one query in three has no limit; the others reach 2 to 13 units.
      const float distance = uniform(3) == 0 ? rt::PhysicsWorld::kUnlimited : static_cast<float>(2 + uniform(12));
      SCOPED_TRACE(testing::Message() << "round " << round << " from (" << o.x << ", " << o.y << ") toward (" << d.x
                                      << ", " << d.y << ") for " << distance);
      // Distances are compared exactly: the single form and the list form must arrive at the same
      // bits, not merely at close values. A failed ASSERT leaves only this lambda, so the other
      // checks of the round still run.
      auto expectFirst = [](const rt::RaycastHit2D& one, const std::vector<rt::RaycastHit2D>& all, const char* what) {
        ASSERT_EQ(static_cast<bool>(one), !all.empty()) << what;
        if (!one) return;
        EXPECT_EQ(NameOf(one), NameOf(all[0])) << what;
        EXPECT_EQ(one.distance, all[0].distance) << what;
      };
      // The forms filling a kept list give the list form's hits, whatever the list held.
      auto expectKept = [](const std::vector<rt::RaycastHit2D>& all, int count,
                           const std::vector<rt::RaycastHit2D>& kept, const char* what) {
        // The returned count and the list's size are checked separately: hits left over from a
        // longer earlier query would make the list too long even when the count was right.
        ASSERT_EQ(count, static_cast<int>(all.size())) << what;
        ASSERT_EQ(kept.size(), all.size()) << what;
        for (size_t i = 0; i < all.size(); ++i) {
          EXPECT_EQ(NameOf(kept[i]), NameOf(all[i])) << what << " " << i;
          EXPECT_EQ(kept[i].distance, all[i].distance) << what << " " << i;
          EXPECT_EQ(kept[i].point, all[i].point) << what << " " << i;
        }
      };
      const rt::LayerMask every = rt::Layers::DefaultQueryLayers();
      const std::vector<rt::RaycastHit2D> ray = w.RaycastAll(o, d, distance);
      expectFirst(w.Raycast(o, d, distance), ray, "ray");
      // The query fills the list while the arguments are evaluated, and the checker takes that
      // list by reference, so it reads the finished result.
      expectKept(ray, w.RaycastAll(o, d, distance, every, keptHits), keptHits, "kept ray");
      // An endless ray needs a finite end here: infinity times a zero component of the direction
      // would give NaN. Diagonal directions are not unit length, so the line may be longer than
      // the ray beside it.
      const Vector2 end = o + d * (std::isfinite(distance) ? distance : 30.0f);
      const std::vector<rt::RaycastHit2D> line = w.LinecastAll(o, end);
      expectFirst(w.Linecast(o, end), line, "line");
      expectKept(line, w.LinecastAll(o, end, every, keptHits), keptHits, "kept line");
      const std::vector<rt::RaycastHit2D> circle = w.CircleCastAll(o, 0.5f, d, distance);
      expectFirst(w.CircleCast(o, 0.5f, d, distance), circle, "circle");
      expectKept(circle, w.CircleCastAll(o, 0.5f, d, distance, every, keptHits), keptHits, "kept circle");
      const std::vector<rt::RaycastHit2D> box = w.BoxCastAll(o, {0.5f, 1.5f}, 30, d, distance);
      expectFirst(w.BoxCast(o, {0.5f, 1.5f}, 30, d, distance), box, "box");
      expectKept(box, w.BoxCastAll(o, {0.5f, 1.5f}, 30, d, distance, every, keptHits), keptHits, "kept box");
      const std::vector<Collider2D*> near = w.OverlapCircleAll(o, 1.5f);
      // The expected answer of the single and the yes-or-no forms is derived from the list,
      // including the empty case, where they must give null and false.
      EXPECT_EQ(w.OverlapCircle(o, 1.5f), near.empty() ? nullptr : near[0]) << "overlap";
      EXPECT_EQ(w.OverlapCircleAny(o, 1.5f), !near.empty()) << "any overlap";
      EXPECT_EQ(w.OverlapCircleAll(o, 1.5f, every, keptColliders), static_cast<int>(near.size()));
      EXPECT_EQ(keptColliders, near) << "kept overlap";
      // Boxes wholly inside the query box are taken without a distance test: plain and turned.
      for (float angle : {0.0f, 20.0f}) {
        // At 4 by 3 the query box can wholly contain even the tallest boxes of the field, 1 by 2,
        // as well as cut through others.
        const std::vector<Collider2D*> inBox = w.OverlapBoxAll(o, {4.0f, 3.0f}, angle);
        EXPECT_EQ(w.OverlapBox(o, {4.0f, 3.0f}, angle), inBox.empty() ? nullptr : inBox[0]) << "box " << angle;
        EXPECT_EQ(w.OverlapBoxAny(o, {4.0f, 3.0f}, angle), !inBox.empty()) << "any box " << angle;
        EXPECT_EQ(w.OverlapBoxAll(o, {4.0f, 3.0f}, angle, every, keptColliders), static_cast<int>(inBox.size()));
        EXPECT_EQ(keptColliders, inBox) << "kept box overlap " << angle;
      }
    }
    // Every fifth box moves to another cell between rounds.
    for (size_t i = static_cast<size_t>(round); i < boxes.size(); i += 5)
      boxes[i]->transform().SetPosition({static_cast<float>(uniform(20)), static_cast<float>(uniform(6)), 0});
  }
}

// A circle cast that does not move (a search around a point) meets every collider that
// overlaps the circle, at distance 0, at the collider's point nearest the centre: whether
// the collider lies wholly inside (taken by its box) or only reaches over the rim. The same
// search without the points meets the same, and the point asked for afterwards is the
// cast's to the bit.
TEST_F(PhysicsTest, ACircleAtRestMeetsWhatLiesInsideOrReachesOverItsRim) {
  // `size` is the side of a square box, `turned` its angle in degrees, and `point` the place on or
  // in it nearest the centre of the circle. `point` is not looked at when `met` is false.
  struct Case {
    const char* what;
    Vector2 at;
    float size;
    float turned;
    bool met;
    Vector2 point;
  };
  // The circle has radius 10. Half the diagonal of a unit box is 0.707, so the turned one at 9.283
  // reaches to 9.99 and its nearest corner is at 8.576. The small box's nearest corner, (7.25,
  // 7.25), is 10.25 away. The last one's lowest corner is at 10.8 - 0.707 = 10.09, just outside.
  const std::vector<Case> cases = {
      {"wholly inside, beside the centre", {3, 0}, 1, 0, true, {2.5f, 0}},
      {"wholly inside, over the centre", {0, 0}, 1, 0, true, {0, 0}},
      {"across the rim", {10, 0}, 1, 0, true, {9.5f, 0}},
      {"turned, its box over the rim, itself inside", {9.283f, 0}, 1, 45, true, {8.576f, 0}},
      {"just beyond the rim", {10.6f, 0}, 1, 0, false, {}},
      {"a small one just beyond the rim, aslant", {7.3f, 7.3f}, 0.1f, 0, false, {}},
      {"turned, beyond the rim by its corner", {0, 10.8f}, 1, 45, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::BoxCollider2D& box = Box("box", c.at, {c.size, c.size});
    box.transform().SetEulerAngles({0, 0, c.turned});
    const std::vector<rt::RaycastHit2D> hits = world().CircleCastAll({0, 0}, 10, {0, 0}, 0);
    ASSERT_EQ(hits.size(), c.met ? 1u : 0u);
    std::vector<rt::RaycastHit2D> unplaced;
    // Found without contact points, the hits must still agree with the cast in number, collider
    // and distance. Their point is worked out only when asked for.
    ASSERT_EQ(world().CircleMeetsAll({0, 0}, 10, rt::Layers::DefaultQueryLayers(), unplaced), c.met ? 1 : 0);
    if (c.met) {
      EXPECT_EQ(hits[0].distance, 0.0f);
      ExpectNear(hits[0].point, c.point, 1e-3f, "nearest point");
      EXPECT_EQ(unplaced[0].collider, hits[0].collider);
      EXPECT_EQ(unplaced[0].distance, 0.0f);
      const Vector2 point = world().StillCirclePoint(*unplaced[0].collider.Get(), {0, 0}, 10);
      // Exact on purpose of the contract: a caller may take the point later and get what the cast
      // would have given it, with no drift between the two ways.
      EXPECT_EQ(point.x, hits[0].point.x);
      EXPECT_EQ(point.y, hits[0].point.y);
    }
    // The box is destroyed and a frame run before the next case, so that each search finds at most
    // one box.
    runtime->Destroy(box.gameObject());
    Steps(1);
  }
}

TEST_F(PhysicsTest, QueriesStartingInsideAColliderHitItAtDistanceZero) {
  // Spans x -1 to 1, while the other box starts at x = 4. The rays below begin at 0.5, inside the
  // first and short of the second.
  Box("inside", {0, 0}, {2, 2});
  Box("ahead", {5, 0}, {2, 2});
  rt::RaycastHit2D hit = world().Raycast({0.5f, 0}, {1, 0});
  EXPECT_EQ(NameOf(hit), "inside");
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.fraction, 0.0f);
  ExpectNear(hit.point, {0.5f, 0}, 0, "point is the origin");
  ExpectNear(hit.normal, {-1, 0}, 0, "normal opposes the direction");
  // Starting inside one collider does not end the list: the box further along still follows it.
  EXPECT_EQ(Names(world().RaycastAll({0.5f, 0}, {1, 0})), (Lines{"inside", "ahead"}));
  EXPECT_EQ(NameOf(world().Linecast({0.5f, 0}, {0.5f, 0})), "inside") << "a zero-length line is a point test";
  EXPECT_EQ(NameOf(world().Linecast({2.5f, 0}, {2.5f, 0})), "-");

  // Casts overlapping at the start: the point is the collider's point nearest the origin.
  hit = world().CircleCast({1.2f, 0}, 0.5f, {1, 0});
  EXPECT_EQ(NameOf(hit), "inside");
  EXPECT_EQ(hit.distance, 0.0f);
  // The circle's centre at x = 1.2 is outside the box, and its radius of 0.5 reaches over the face
  // at x = 1, which is the nearest point. With the centre inside, as in the next cast, the point
  // is the centre itself.
  ExpectNear(hit.point, {1, 0}, 1e-4f, "nearest point");
  hit = world().CircleCast({0.5f, 0}, 0.5f, {0, 0});
  ExpectNear(hit.point, {0.5f, 0}, 0, "origin inside");
  ExpectNear(hit.normal, {0, 0}, 0, "no direction, no normal");
}

TEST_F(PhysicsTest, CastsAndOverlapsMeetTheOutlinesExactly) {
  Box("wall", {5, 0}, {2, 2});
  At("ball", {0, 5}).AddComponent<rt::CircleCollider2D>().radius = 1;
  At("floor", {0, -3}).AddComponent<rt::EdgeCollider2D>().points = {{-5, 0}, {5, 0}};
  // `collider` is "-" for a cast that should miss, in which case the remaining fields are not
  // compared.
  struct Case {
    const char* name;
    std::function<rt::RaycastHit2D()> cast;
    std::string collider;
    float distance;
    Vector2 normal;
    Vector2 point;  // a face met flat by a box touches along a segment: only x is checked
    bool pointY = true;
  };
  rt::PhysicsWorld& w = world();
  // The distance is how far the moving shape's centre travels, so its own reach is taken off: 4 -
  // 0.5 = 3.5 at the wall, 3 - 0.5 = 2.5 at the floor, 4 - 0.707 = 3.293 for the box leading with
  // a corner. The last cast may go 3.4 and would need 3.5.
  const std::vector<Case> cases = {
      {"circle at a face", [&] { return w.CircleCast({0, 0}, 0.5f, {1, 0}); }, "wall", 3.5f, {-1, 0}, {4, 0}},
      {"circle at a circle", [&] { return w.CircleCast({0, 0}, 0.5f, {0, 1}); }, "ball", 3.5f, {0, -1}, {0, 4}},
      {"circle at an edge", [&] { return w.CircleCast({0, 0}, 0.5f, {0, -1}); }, "floor", 2.5f, {0, 1}, {0, -3}},
      {"box at a face", [&] { return w.BoxCast({0, 0}, {1, 1}, 0, {1, 0}); }, "wall", 3.5f, {-1, 0}, {4, 0}, false},
      {"box turned 45 degrees leads with a corner", [&] { return w.BoxCast({0, 0}, {1, 1}, 45, {1, 0}); }, "wall",
       4 - std::sqrt(0.5f), {-1, 0}, {4, 0}},
      {"circle cast beyond its distance", [&] { return w.CircleCast({0, 0}, 0.5f, {1, 0}, 3.4f); }, "-", 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::RaycastHit2D hit = c.cast();
    EXPECT_EQ(NameOf(hit), c.collider);
    if (!hit) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectNear(hit.normal, c.normal, 1e-3f, "normal");
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
    if (c.pointY) {
      EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
    }
  }

  EXPECT_EQ(w.OverlapCircle({3.4f, 0}, 0.5f), nullptr) << "0.1 short of the face";
  // The centre is 0.6 from the face at x = 4, so a radius of 0.6 just reaches it where 0.5 fell
  // short.
  EXPECT_EQ(NameOf(w.CircleCast({3.4f, 0}, 0.6f, {0, 0})), "wall");
  EXPECT_EQ(w.OverlapBox({3.4f, 0}, {1, 1}, 0), nullptr);
  EXPECT_NE(w.OverlapBox({3.4f, 0}, {1, 1}, 45), nullptr) << "the turned box reaches 0.707";
  EXPECT_NE(w.OverlapPoint({4.5f, 0.9f}), nullptr);
  EXPECT_EQ(w.OverlapPoint({3.9f, 0}), nullptr);
  EXPECT_EQ(w.OverlapPoint({0, -3}), nullptr) << "an edge has no inside";
  // The edge lies at y = -3, 0.2 from the circle's centre and so within its radius of 0.25. It has
  // no inside for a point to be in, but a circle can reach its line.
  EXPECT_NE(w.OverlapCircle({0, -3.2f}, 0.25f), nullptr);
}

TEST_F(PhysicsTest, TriggersAreSeenByQueriesUnlessSwitchedOff) {
  Box("zone", {5, 0}, {2, 2}).isTrigger = true;
  EXPECT_TRUE(world().queriesHitTriggers());
  // The static calls work on the current runtime's world: they find the box made through the
  // fixture, and the switch set below governs them at once.
  EXPECT_EQ(NameOf(rt::Physics2D::Raycast({0, 0}, {1, 0})), "zone");
  EXPECT_EQ(NameOf(rt::Physics2D::CircleCast({5, 0}, 0.01f, {0, 0})), "zone") << "a tap on a zone";
  rt::Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(NameOf(rt::Physics2D::Raycast({0, 0}, {1, 0})), "-");
  EXPECT_EQ(rt::Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(PhysicsTest, BoundsFollowTheTransformAlsoWhileDisabled) {
  auto& box = Box("box", {1, 2}, {2, 2});
  box.transform().SetEulerAngles({0, 0, 45});
  box.SetEnabled(false);
  // Bounds are axis-aligned: a 2 by 2 box turned by 45 degrees needs its full diagonal, 2.83, in
  // both directions. They are still worked out although the collider was disabled after the turn.
  rt::Bounds b = box.bounds();
  ExpectNear(b.center, {1, 2}, 1e-5f, "center");
  ExpectNear(b.size, {2 * std::sqrt(2.0f), 2 * std::sqrt(2.0f)}, 1e-4f, "size");
  auto& circle = At("circle", {0, 0}).AddComponent<rt::CircleCollider2D>();
  circle.offset = {1, 0};
  // The x scale of 3 moves the offset centre from 1 to 3. The circle stays round and takes the
  // larger scale, so its radius grows from 0.5 to 1.5 and the bounds are 3 by 3.
  circle.transform().SetLocalScale({3, 1, 1});
  b = circle.bounds();
  ExpectNear(b.center, {3, 0}, 1e-5f, "circle center");
  ExpectNear(b.size, {3, 3}, 1e-5f, "radius grows by the larger scale");
}

// ---- Trigger contacts --------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerContactsEnterStayAndExitOnBothSides) {
  // `end` both breaks the contact and runs the frame that reports it, since one case needs a frame
  // of a different length.
  struct Case {
    const char* name;
    std::function<void(GameObject& zone, GameObject& mover)> end;
    Lines expected;  // calls of the step (or frame) that ends the contact
  };
  // Who still hears the exit depends on how the contact ends. Disabling a collider leaves both
  // objects active, so both are told; an object that is inactive or destroyed gets no call, and
  // only its partner does.
  const std::vector<Case> cases = {
      {"moved away", [this](GameObject&, GameObject& m) { m.transform().SetPosition({5, 0, 0}); Steps(1); },
       {"zone.Exit(mover)", "mover.Exit(zone)"}},
      {"mover's collider disabled",
       [this](GameObject&, GameObject& m) { m.GetComponent<rt::BoxCollider2D>()->SetEnabled(false); Steps(1); },
       {"zone.Exit(mover)", "mover.Exit(zone)"}},
      {"mover deactivated", [this](GameObject&, GameObject& m) { m.SetActive(false); Steps(1); },
       {"zone.Exit(mover)"}},
      {"zone deactivated", [this](GameObject& z, GameObject&) { z.SetActive(false); Steps(1); },
       {"mover.Exit(zone)"}},
      // Destroyed in a frame with no physics step: the exit comes when the mover is released.
      {"mover destroyed",
       [this](GameObject&, GameObject& m) {
         runtime->Destroy(m);
         // A frame of zero length holds no physics step, so this exit cannot come from a step's
         // own comparison of overlaps.
         runtime->RunFrame(0.0f);
       },
       {"zone.Exit(mover)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    runtime = std::make_unique<rt::Runtime>();
    // A new runtime knows nothing of the fixture's input, so it is connected again for each case.
    runtime->SetInputSource(&input);
    log.clear();
    GameObject& zone = Box("zone", {0, 0}, {2, 2}).gameObject();
    zone.GetComponent<rt::BoxCollider2D>()->isTrigger = true;
    zone.AddComponent<TriggerRecorder>(log);
    GameObject& mover = Box("mover", {5, 0}, {1, 1}).gameObject();
    mover.AddComponent<TriggerRecorder>(log);
    Steps(1);
    EXPECT_EQ(Take(), Lines{});
    // The mover's left edge comes to 1.4 - 0.5 = 0.9, against the zone's right edge at 1.
    mover.transform().SetPosition({1.4f, 0, 0});  // overlaps by 0.1
    Steps(1);
    // In the step where a contact begins, both sides get their enter call first and then, in that
    // same step, their stay call.
    EXPECT_EQ(Take(), (Lines{"zone.Enter(mover)", "mover.Enter(zone)", "zone.Stay(mover)", "mover.Stay(zone)"}));
    Steps(2);
    EXPECT_EQ(Take(), (Lines{"zone.Stay(mover)", "mover.Stay(zone)", "zone.Stay(mover)", "mover.Stay(zone)"}));
    c.end(zone, mover);
    EXPECT_EQ(Take(), c.expected);
    // Two more steps show that the ended contact is forgotten and its exit not repeated.
    Steps(2);
    EXPECT_EQ(Take(), Lines{}) << "nothing after the exit";
  }
}

TEST_F(PhysicsTest, TriggerContactsComeBackWhenAColliderReturns) {
  GameObject& zone = Box("zone", {0, 0}, {2, 2}).gameObject();
  zone.GetComponent<rt::BoxCollider2D>()->isTrigger = true;
  zone.AddComponent<TriggerRecorder>(log);
  // The mover carries no recorder, so the log holds the zone's side alone. Neither object has a
  // rigid body, and the contact is reported all the same.
  GameObject& mover = Box("mover", {0, 0}, {1, 1}).gameObject();
  Steps(1);
  mover.SetActive(false);
  // The step in between matters: it lets the world see the mover gone and report the exit, so the
  // return counts as a new contact with its own enter call.
  Steps(1);
  mover.SetActive(true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"zone.Enter(mover)", "zone.Stay(mover)", "zone.Exit(mover)", "zone.Enter(mover)",
                           "zone.Stay(mover)"}));
}

TEST_F(PhysicsTest, TriggerHooksMayDestroyAndDeactivateDuringTheCallbacks) {
  GameObject& zone = Box("zone", {0, 0}, {4, 4}).gameObject();
  zone.GetComponent<rt::BoxCollider2D>()->isTrigger = true;
  auto& recorder = zone.AddComponent<TriggerRecorder>(log);
  // Called in the middle of the step's trigger calls: it destroys the object being reported and
  // switches off the one receiving, while calls for both boxes are still to come.
  recorder.onEnter = [&](Collider2D& other) {
    runtime->Destroy(other.gameObject());
    zone.SetActive(false);
  };
  for (const char* name : {"first", "second"}) Box(name, {0, 0}, {1, 1}).gameObject().AddComponent<TriggerRecorder>(log);
  Steps(1);
  // The first box is destroyed and the zone inactive, so neither gets another call. The second box
  // is alive and active, but is not told of a contact with a zone that has just been switched off.
  EXPECT_EQ(Take(), Lines{"zone.Enter(first)"}) << "the rest of the step's calls lost their receivers";
  EXPECT_EQ(runtime->FindObject("first"), nullptr);
  zone.SetActive(true);
  // Cleared so that the second box outlives its enter call; otherwise the action would destroy it
  // and switch the zone off again.
  recorder.onEnter = nullptr;
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"zone.Enter(second)", "second.Enter(zone)", "zone.Stay(second)", "second.Stay(zone)"}));
}

// ---- Layers that meet --------------------------------------------------------------------

// A crate dropped on a ground box lands or falls through as the two layers meet or not;
// layers 15..31 share one Box2D bit, so the last cases need the table's own answer.
TEST_F(PhysicsTest, SolidsOfLayersThatDoNotMeetPassThroughEachOther) {
  // `set` changes the layer table of a fresh world before any object is made. `lands` also gives
  // the table's expected answer for the pair.
  struct Case {
    const char* name;
    int ground, crate;
    std::function<void(rt::PhysicsWorld&)> set;
    bool lands;
  };
  // The pair is given in either order, (9, 8) or (8, 9), with the same meaning. A mask of just its
  // own layer for 9 cuts it off from 8 as well, although the entry of 8 was not set directly.
  const std::vector<Case> cases = {
      {"all layers meet at first", 8, 9, [](rt::PhysicsWorld&) {}, true},
      {"the pair ignored", 8, 9, [](rt::PhysicsWorld& w) { w.IgnoreLayerCollision(9, 8); }, false},
      {"ignored, then met again", 8, 9,
       [](rt::PhysicsWorld& w) {
         w.IgnoreLayerCollision(8, 9);
         w.IgnoreLayerCollision(8, 9, false);
       },
       true},
      {"another pair ignored", 8, 9, [](rt::PhysicsWorld& w) { w.IgnoreLayerCollision(8, 10); }, true},
      {"the crate's layer meets only itself", 8, 9,
       [](rt::PhysicsWorld& w) { w.SetLayerCollisionMask(9, LayerMask::Of(9)); }, false},
      {"two layers on the shared bit, ignored", 20, 21, [](rt::PhysicsWorld& w) { w.IgnoreLayerCollision(20, 21); },
       false},
      {"two layers on the shared bit, another pair ignored", 20, 21,
       [](rt::PhysicsWorld& w) { w.IgnoreLayerCollision(20, 22); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    runtime = std::make_unique<rt::Runtime>();
    c.set(world());
    Box("ground", {0, -0.5f}, {20, 1}, c.ground);
    GameObject& crate = At("crate", {0, 1}, c.crate);
    crate.AddComponent<rt::BoxCollider2D>();
    crate.AddComponent<rt::Rigidbody2D>();
    // 1.2 seconds: a crate that lands comes to rest with its centre at 0.5, half its height above
    // the ground's top at 0. One that falls freely is at about -6.2 by then, far below the limit
    // of -2.
    Steps(60);
    const float y = crate.transform().position().y;
    if (c.lands) {
      EXPECT_NEAR(y, 0.5f, 0.02f);
    } else {
      EXPECT_LT(y, -2.0f);
    }
    EXPECT_EQ(world().GetIgnoreLayerCollision(c.crate, c.ground), !c.lands);
  }
}

TEST_F(PhysicsTest, ChangesOfTheTableOrOfALayerTakeEffectAtTheNextStep) {
  Box("ground", {0, -0.5f}, {20, 1}, 8);
  GameObject& crate = At("crate", {0, 0.5f}, 9);
  crate.AddComponent<rt::BoxCollider2D>();
  auto& rb = crate.AddComponent<rt::Rigidbody2D>();
  // Cuts 9 off from 10 only, so both layers still meet the ground on 8 and the crate can change
  // between them without falling.
  world().IgnoreLayerCollision(9, 10);
  Steps(30);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "resting";
  crate.layer = 10;  // still meets the ground
  Steps(30);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "resting on a layer that meets the ground";
  // The crate lies at rest when the pair is cut, so the contact that already holds it has to be
  // given up, not just new ones refused.
  world().IgnoreLayerCollision(10, 8);
  Steps(5);
  // Five steps of free fall give -9.81 * 0.1 = -0.98, clearly past the limit.
  EXPECT_LT(rb.velocity().y, -0.5f) << "falls once the pair is ignored";
  // Put back at its resting height with no speed, since it has already sunk into the ground and
  // would go on falling into it.
  crate.transform().SetPosition({0, 0.5f, 0});
  rb.SetVelocity({});
  crate.layer = 9;
  Steps(30);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "back on a layer that meets the ground";
}

// Triggers make no Box2D contact at all: their overlaps come from the world's own pass, for
// the layers that meet, and follow the table and the objects' layers step by step.
TEST_F(PhysicsTest, TriggerContactsComeOnlyBetweenLayersThatMeet) {
  Box("ground", {0, -0.5f}, {20, 1}, 8).gameObject().AddComponent<TriggerRecorder>(log);
  GameObject& arrow = At("arrow", {0, 0}, 12);
  auto& box = arrow.AddComponent<rt::BoxCollider2D>();
  box.size = {0.6f, 0.1f};
  box.isTrigger = true;
  // Without gravity the arrow stays at y = 0, where its lower half overlaps the ground whose top
  // is at 0.
  arrow.AddComponent<rt::Rigidbody2D>().SetGravityScale(0);
  arrow.AddComponent<TriggerRecorder>(log);
  GameObject& twin = At("twin", {0.1f, 0}, 12);
  twin.AddComponent<rt::BoxCollider2D>().isTrigger = true;
  twin.AddComponent<TriggerRecorder>(log);
  // A layer can be cut off from itself: the arrow and its twin overlap but share layer 12, so they
  // do not pair.
  world().IgnoreLayerCollision(12, 12);
  Steps(1);
  // The calls are grouped by kind over the whole step: the enter calls of both contacts come
  // before the first stay call.
  EXPECT_EQ(Take(), (Lines{"ground.Enter(arrow)", "arrow.Enter(ground)", "ground.Enter(twin)", "twin.Enter(ground)",
                           "ground.Stay(arrow)", "arrow.Stay(ground)", "ground.Stay(twin)", "twin.Stay(ground)"}))
      << "the two arrows do not pair";
  EXPECT_EQ(world().counters().contacts, 0);
  twin.layer = 13;
  // After the twin's move to 13, this cuts the arrow alone off from the ground. One step then ends
  // a contact, begins one between arrow and twin, and carries on the one between ground and twin,
  // with exits reported first, then enters, then stays.
  world().IgnoreLayerCollision(12, 8);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"ground.Exit(arrow)", "arrow.Exit(ground)", "arrow.Enter(twin)", "twin.Enter(arrow)",
                           "ground.Stay(twin)", "twin.Stay(ground)", "arrow.Stay(twin)", "twin.Stay(arrow)"}));
  // An empty mask leaves layer 13 meeting nothing, which ends both of the twin's contacts in one
  // step.
  world().SetLayerCollisionMask(13, LayerMask{});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"ground.Exit(twin)", "twin.Exit(ground)", "arrow.Exit(twin)", "twin.Exit(arrow)"}));
  EXPECT_EQ(world().counters().contacts, 0);
}

// A body carrying only triggers has nothing Box2D could pair, so none of its fixtures is in
// Box2D's broad phase: turning it every step places nothing there. It is still found where
// it is turned, still reports trigger contacts, and weighs as its outline says; made solid,
// it meets the ground again.
TEST_F(PhysicsTest, ABodyOfTriggersStaysOutOfBox2DsBroadPhaseYetIsFoundWeighedAndHeard) {
  Box("ground", {0, -0.5f}, {20, 1}, 8);
  GameObject& arrow = At("arrow", {0, 2}, 12);
  arrow.AddComponent<TriggerRecorder>(log);
  auto& body = arrow.AddComponent<rt::Rigidbody2D>();
  body.SetGravityScale(0);
  // The body cannot turn under physics, so the angle checked later can come only from the
  // transform set below.
  body.SetFixedRotation(true);
  auto& box = arrow.AddComponent<rt::BoxCollider2D>();
  box.size = {1.0f, 0.1f};
  box.isTrigger = true;
  // The same outline on two free bodies, one solid, one a trigger: the same push turns both
  // alike.
  GameObject& spun = At("spun", {-8, 5}, 12);
  GameObject& solid = At("solid", {8, 5}, 12);
  for (GameObject* o : {&spun, &solid}) {
    auto& free = o->AddComponent<rt::Rigidbody2D>();
    free.SetGravityScale(0);
    // The same torque turns both alike only if they have the same rotational inertia, so the
    // trigger's outline has to count toward its body as the solid one does.
    free.AddTorque(3.0f);
    auto& outline = o->AddComponent<rt::BoxCollider2D>();
    outline.size = {2.0f, 0.5f};
    outline.isTrigger = o == &spun;
  }
  world().IgnoreLayerCollision(12, 8, false);
  Steps(1);
  // A copy taken before the turning starts, against which the number of placements is compared
  // afterwards.
  const rt::PhysicsWorld::Counters start = world().counters();
  EXPECT_EQ(start.boxes, 2) << "the ground and the solid body only";
  EXPECT_NEAR(spun.GetComponent<rt::Rigidbody2D>()->angularVelocity(),
              solid.GetComponent<rt::Rigidbody2D>()->angularVelocity(), 1e-3f);
  // Keeps the comparison above from passing because neither body turned at all.
  EXPECT_GT(solid.GetComponent<rt::Rigidbody2D>()->angularVelocity(), 1.0f);

  for (int i = 1; i <= 4; ++i) {
    // Four turns of 22.5 degrees bring the arrow upright at 90.
    arrow.transform().SetRotation(rt::Quaternion::Euler({0, 0, 22.5f * static_cast<float>(i)}));
    Steps(1);
  }
  EXPECT_EQ(world().counters().placements, start.placements) << "turning it placed nothing in the broad phase";
  EXPECT_NEAR(body.rotation(), 90.0f, 1e-3f);
  // Upright, the arrow spans y 1.5 to 2.5 and x -0.05 to 0.05, so a ray at y = 2.4 from x = -3
  // meets it after 2.95. Lying flat it would reach up to 2.05 and be missed.
  rt::RaycastHit2D hit = world().Raycast({-3, 2.4f}, {1, 0});
  EXPECT_EQ(NameOf(hit), "arrow") << "found upright, as turned";
  EXPECT_NEAR(hit.distance, 3 - 0.05f, 1e-3f);

  // The upright arrow reaches from y = -0.3 to 0.7 here and so overlaps the ground. The ground has
  // no recorder, which is why the log shows one side only.
  arrow.transform().SetPosition({0, 0.2f, 0});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"arrow.Enter(ground)", "arrow.Stay(ground)"}));
  box.isTrigger = false;
  body.SetGravityScale(1);
  Steps(40);
  // Once solid, the arrow's box joins those of the ground and the solid body. The arrow was sunk
  // 0.3 into the ground and must be pushed out to rest at half its length, 0.5.
  EXPECT_EQ(world().counters().boxes, 3);
  EXPECT_NEAR(arrow.transform().position().y, 0.5f, 0.02f) << "made solid, it stands on the ground";
}

// ---- Rigid bodies ------------------------------------------------------------------------

TEST_F(PhysicsTest, GravityScaleMatchesTheClosedFormAndKeepsDepthAndFacing) {
  EXPECT_EQ(world().gravity(), (Vector2{0, -9.81f}));
  GameObject& o = Object("body");
  // Depth and facing are set to values that a write-back of a flat position and angle would wipe
  // out if it replaced the whole transform.
  o.transform().SetPosition({1, 10, 3.5f});
  o.transform().SetEulerAngles({0, 180, 0});
  auto& rb = o.AddComponent<rt::Rigidbody2D>();
  rb.SetGravityScale(0.5f);
  const float a = -9.81f * 0.5f;
  const int n = 50;
  Steps(n);
  // Box2D integrates semi-implicitly (velocity first, then position): after n steps
  // y = y0 + a·dt²·n(n+1)/2, which exceeds the closed form y0 + a·t²/2 by a·dt·t/2.
  const float t = n * kStep;
  // With a = -4.905 and 50 steps this gives 10 - 2.502 = 7.498, while the closed form gives 7.548.
  // The gap of 0.049 is the tolerance allowed to the second comparison.
  const float discrete = 10 + a * kStep * kStep * n * (n + 1) / 2.0f;
  const float closed = 10 + 0.5f * a * t * t;
  rt::Vector3 p = o.transform().position();
  EXPECT_NEAR(p.y, discrete, 1e-4f);
  EXPECT_NEAR(p.y, closed, std::fabs(0.5f * a * kStep * t) + 1e-4f);
  EXPECT_NEAR(rb.velocity().y, a * t, 1e-4f);
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.z, 3.5f);
  EXPECT_NEAR(o.transform().right().x, -1, 1e-6f) << "still facing right";
}

TEST_F(PhysicsTest, AForceActsDuringOneStepOnly) {
  GameObject& o = Object("body");
  o.AddComponent<rt::BoxCollider2D>().size = {2, 2};  // Box2D alone would give it mass 4
  auto& rb = o.AddComponent<rt::Rigidbody2D>();
  rb.SetGravityScale(0);
  // The mass set by hand must win over the one the box's area would give: with mass 4 the speed
  // below would be 0.05 instead of 0.1.
  rb.SetMass(2);
  rb.AddForce({10, 0});
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, 10 / 2.0f * kStep, 1e-6f);
  // The velocity is updated before the position, so the body already moves in the step that pushes
  // it: 0.1 * 0.02 = 0.002.
  EXPECT_NEAR(o.transform().position().x, 10 / 2.0f * kStep * kStep, 1e-7f);
  Steps(3);
  EXPECT_NEAR(rb.velocity().x, 10 / 2.0f * kStep, 1e-6f) << "no push after the step";
  EXPECT_EQ(rb.mass(), 2.0f);
}

TEST_F(PhysicsTest, SwitchingToKinematicKeepsTheVelocityAndStopsGravity) {
  GameObject& o = Object("body");
  o.transform().SetPosition({0, 100, 0});
  auto& rb = o.AddComponent<rt::Rigidbody2D>();
  rb.SetVelocity({3, 0});
  Steps(10);
  const Vector2 v = rb.velocity();
  EXPECT_NEAR(v.y, -9.81f * 10 * kStep, 1e-4f);
  rb.SetBodyType(rt::RigidbodyType2D::Kinematic);
  const Vector2 before = rb.position();
  Steps(10);
  // Compared exactly: a kinematic body has no gravity to add to its velocity, so ten steps must
  // leave it unchanged.
  EXPECT_EQ(rb.velocity(), v);
  ExpectNear(rb.position(), before + v * (10 * kStep), 1e-3f, "straight line");
  ExpectNear(o.transform().position(), rb.position(), 0, "transform follows");
  // Unlike the change to kinematic, the change to static drops the velocity, and the body stays
  // where the straight line had taken it.
  rb.SetBodyType(rt::RigidbodyType2D::Static);
  Steps(2);
  EXPECT_EQ(rb.velocity(), Vector2{});
  ExpectNear(rb.position(), before + v * (10 * kStep), 1e-3f, "stopped");
}

// Runs one action in the first fixed step after it is armed.
class FixedStepAction : public rt::Behaviour {
 public:
  void FixedUpdate() override {
    // The action is emptied before it is called, so it runs once even though this hook comes round
    // in every fixed step, and an action that arms a new one does not have it wiped out.
    if (action) std::exchange(action, nullptr)();
  }
  std::function<void()> action;
};

// Destroyed in a fixed step, a collider holds nothing up from that step on, not from the end
// of its frame: in a frame of three steps the crate falls freely in all three.
TEST_F(PhysicsTest, AColliderDestroyedInAFixedStepStopsHoldingBodiesAtOnce) {
  // The reference is to the collider, not to its object, so the destruction below removes the
  // component alone.
  auto& ground = Box("ground", {0, -0.5f}, {20, 1});
  GameObject& crate = At("crate", {0, 0.5f});
  crate.AddComponent<rt::BoxCollider2D>();
  auto& rb = crate.AddComponent<rt::Rigidbody2D>();
  auto& breaker = Object("breaker").AddComponent<FixedStepAction>();
  Steps(50);
  EXPECT_NEAR(rb.velocity().y, 0, 1e-3f) << "resting";
  breaker.action = [&] { runtime->Destroy(ground); };
  // One frame of three fixed steps. The action runs in the first, before that step moves the
  // bodies, so all three count as free fall: -9.81 * 0.06 = -0.589. Held up until the end of the
  // frame, the crate would still be at rest.
  runtime->RunFrame(3 * kStep);
  EXPECT_NEAR(rb.velocity().y, -9.81f * 3 * kStep, 1e-3f);
}

TEST_F(PhysicsTest, ADynamicBodyLandsOnAStaticColliderAndCarriesItsChildren) {
  Box("ground", {0, -0.5f}, {20, 1});
  GameObject& crate = At("crate", {0, 3});
  crate.AddComponent<rt::BoxCollider2D>();
  crate.AddComponent<rt::Rigidbody2D>();
  // The flag has a collider but no body, so the crate's body carries it: it must fall and stop
  // with the crate.
  GameObject& flag = runtime->CreateObject("flag", &crate.transform());
  flag.transform().SetLocalPosition({0, 1, 0});
  flag.AddComponent<rt::CircleCollider2D>().radius = 0.25f;
  // Three seconds, far more than the roughly 0.7 the crate needs to fall 2.5 units, so it has come
  // to rest.
  Steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "resting on the ground";
  rt::RaycastHit2D hit = world().Raycast({0, 5}, {0, -1});
  EXPECT_EQ(NameOf(hit), "flag");
  // The flag's top is at 0.5 + 1 + 0.25 = 1.75, which leaves 3.25 for a ray from y = 5. The
  // tolerance is the same as for the crate's resting height, on which the flag's depends.
  EXPECT_NEAR(hit.distance, 5 - (0.5f + 1 + 0.25f), 0.02f);
}

}  // namespace
