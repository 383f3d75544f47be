/*
 * Checks a transform tree through the runtime: how a child's world pose comes from its parents'
 * poses, what re-parenting keeps, when an object counts as active, and which changes observers are
 * told of. The tests share one arrangement, a parent that is moved, turned and scaled at once, so
 * that a step applied in the wrong order gives a visibly different number. Most tests set a value
 * on one transform and read it back at once through another, without running a frame. Frames are
 * run where a destroyed object has to be released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformObserver.h"
#include "platform/core/Vector3.h"
#include "support/RuntimeFixture.h"

namespace {

// Compares component by component, so a failure names the axis. The tolerance is absolute and
// nothing wraps: used on Euler angles, 359.9999 against 0 would fail although the two turns are
// almost the same.
void ExpectNear(rt::Vector3 got, rt::Vector3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

class TransformTest : public testing_support::RuntimeFixture {
 protected:
  // At (1, 2), turned 90 degrees about z, scaled 2 in x and y.
  rt::Transform& TurnedParent() {
    // A local point is scaled first, then turned, then moved. The local point (1, 0) becomes (2,
    // 0), then (0, 2), then (1, 4) in the world. The expected values of the tests using this
    // parent follow from that order.
    rt::Transform& p = Object("parent").transform();
    p.SetPosition({1, 2, 0});
    p.SetEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 1});
    return p;
  }
};

TEST_F(TransformTest, ChildPoseFollowsItsParent) {
  rt::Transform& parent = TurnedParent();
  rt::Transform& child = runtime->CreateObject("child", &parent).transform();
  child.SetLocalPosition({1, 0, 0});
  // Local (1, 0) is doubled to (2, 0), turned to (0, 2) and moved by (1, 2), which gives (1, 4).
  // With the turn or the scale left out, it would land at (3, 2) or (1, 3).
  ExpectNear(child.position(), {1, 4, 0});
  ExpectNear(child.eulerAngles(), {0, 0, 90});
  ExpectNear(child.lossyScale(), {2, 2, 1});

  child.SetPosition({3, 2, 0});
  // The way back undoes the steps in reverse: (3, 2) less the parent's (1, 2) is (2, 0), turned by
  // -90 it is (0, -2), and halved it is (0, -1).
  ExpectNear(child.localPosition(), {0, -1, 0});
  child.SetEulerAngles({0, 0, 120});
  // World 120 less the parent's 90 leaves 30 as the local angle.
  ExpectNear(child.localEulerAngles(), {0, 0, 30});

  // The move is along the world's axes and is not scaled: the child goes from (3, 2) to (4, 3).
  // Along the parent's own axes, (1, 1) would have come out as a move up and to the left.
  parent.Translate({1, 1, 0});
  ExpectNear(child.position(), {4, 3, 0});
  // A round trip, with the parent now at (2, 3): (0.5, -3) is scaled to (1, -6), turned to (6, 1)
  // and moved to (8, 4), and the inverse has to lead back to the start.
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({0.5f, -3, 0})), {0.5f, -3, 0});
}

// One way of putting an object under the turned parent, with the local and world positions
// expected right after it.
struct ReparentCase {
  bool worldPositionStays;
  rt::Vector3 local;
  rt::Vector3 world;
  float localZ;  // Euler z read back from the local rotation
};

class Reparenting : public TransformTest, public testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparenting, KeepsTheWorldPoseOrTheLocalValues) {
  const ReparentCase c = GetParam();
  rt::Transform& parent = TurnedParent();
  rt::Transform& t = Object("moved").transform();
  // The object starts as a root at (5, 0), unturned. Keeping the world pose, (4, -2) relative to
  // the parent is turned back to (-2, -4) and halved to (-1, -2), and the local turn of -90 reads
  // as 270. Keeping the local values, (5, 0) is doubled and turned to (0, 10) and lands at (1,
  // 12).
  t.SetPosition({5, 0, 0});
  t.SetParent(&parent, c.worldPositionStays);
  EXPECT_EQ(t.parent(), &parent);
  ExpectNear(t.localPosition(), c.local);
  ExpectNear(t.position(), c.world);
  EXPECT_NEAR(t.localEulerAngles().z, c.localZ, 1e-3f);

  rt::Vector3 before = t.position();
  // Letting go with the world pose kept must change neither place nor size. An object that kept
  // its world size on the way in still has scale 1, while one that kept its local scale of 1 had
  // grown to 2 under the parent and stays at 2 as a root.
  t.SetParent(nullptr, true);
  EXPECT_EQ(parent.childCount(), 0);
  ExpectNear(t.position(), before);
  ExpectNear(t.lossyScale(), c.worldPositionStays ? rt::Vector3{1, 1, 1} : rt::Vector3{2, 2, 1});
}

INSTANTIATE_TEST_SUITE_P(Stays, Reparenting,
                         testing::Values(ReparentCase{true, {-1, -2, 0}, {5, 0, 0}, 270.0f},
                                         ReparentCase{false, {5, 0, 0}, {1, 12, 0}, 0.0f}));

TEST_F(TransformTest, ReparentingRefusesCycles) {
  rt::Transform& a = Object("a").transform();
  rt::Transform& b = runtime->CreateObject("b", &a).transform();
  // Here b is already below a, so this link would close a loop, and the next line would make a its
  // own parent. Both calls must leave the existing links as they were. With a loop in place, a
  // walk up the parents would not end.
  a.SetParent(&b);
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

// activeInHierarchy is kept, not walked: every change of an own flag or of a parent must
// reach the whole subtree below it. Each case starts from a root with a child and a
// grandchild and a spare root beside them; each living one is checked against the case
// and against the walk up the parents, and so is a new object made under it.
TEST_F(TransformTest, ActiveInHierarchyFollowsEveryChangeOfFlagOrParent) {
  using rt::GameObject;
  // An action on the four objects and the activity each should have afterwards. The value given
  // for an object that the action destroys is not looked at, since the loop skips objects that are
  // gone.
  struct Case {
    const char* what;
    std::function<void(GameObject& root, GameObject& child, GameObject& leaf, GameObject& spare)> act;
    bool root, child, leaf, spare;
  };
  const std::vector<Case> cases = {
      {"root off", [](auto& r, auto&, auto&, auto&) { r.SetActive(false); }, false, false, false, true},
      {"root off and on", [](auto& r, auto&, auto&, auto&) { r.SetActive(false); r.SetActive(true); }, true, true, true, true},
      {"child off", [](auto&, auto& c, auto&, auto&) { c.SetActive(false); }, true, false, false, true},
      {"leaf off, root off and on: the leaf stays off",
       [](auto& r, auto&, auto& l, auto&) { l.SetActive(false); r.SetActive(false); r.SetActive(true); }, true, true, false, true},
      {"child off, root off and on: both below stay off",
       [](auto& r, auto& c, auto&, auto&) { c.SetActive(false); r.SetActive(false); r.SetActive(true); }, true, false, false, true},
      {"leaf taken from an inactive child to the root",
       [](auto& r, auto& c, auto& l, auto&) { c.SetActive(false); l.transform().SetParent(&r.transform()); }, true, false, true, true},
      {"leaf put under an inactive spare",
       [](auto&, auto&, auto& l, auto& s) { s.SetActive(false); l.transform().SetParent(&s.transform()); }, true, true, false, false},
      {"child put under an inactive spare, then made a root",
       [](auto&, auto& c, auto&, auto& s) {
         // The child and the leaf go inactive with the spare and come back once the child is a
         // root again. Their own flags were on all the time, so only the kept value has to change,
         // twice.
         s.SetActive(false);
         c.transform().SetParent(&s.transform());
         c.transform().SetParent(nullptr);
       }, true, true, true, false},
      {"root put under an inactive spare",
       [](auto& r, auto&, auto&, auto& s) { s.SetActive(false); r.transform().SetParent(&s.transform()); }, false, false, false, false},
      {"spare put under a destroyed inactive child: released, it lives on at the top",
       [this](auto&, auto& c, auto&, auto& s) {
         // The spare is moved under the child after Destroy but before the frame that releases the
         // child. Until then it counts as inactive because of its new parent, and the frame that
         // follows must release the child without taking the spare along.
         c.SetActive(false);
         runtime->Destroy(c);
         s.transform().SetParent(&c.transform());
         EXPECT_FALSE(s.activeInHierarchy());
         Frames(1);
       }, true, false, false, true},
  };
  // Works out the activity from the own flags alone, from the object up to its root. It does not
  // read the kept value, so it catches a kept value that went stale even where a case's expected
  // flags were written wrongly.
  const auto walked = [](const GameObject& o) {
    for (const rt::Transform* t = &o.transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) return false;
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& root = Object("root");
    GameObject& child = runtime->CreateObject("child", &root.transform());
    GameObject& leaf = runtime->CreateObject("leaf", &child.transform());
    GameObject& spare = Object("spare");
    // Handles rather than the references above, because an action may destroy some of the objects
    // and run the frame that releases them. The handle of a released object gives null, which the
    // loop below tests for.
    const rt::Handle<GameObject> handles[] = {&root, &child, &leaf, &spare};
    c.act(root, child, leaf, spare);
    // Must list the flags in the same order as the handles, since both are read with the same
    // index.
    const bool expected[] = {c.root, c.child, c.leaf, c.spare};
    for (int i = 0; i < 4; ++i) {
      GameObject* o = handles[i].Get();
      if (o == nullptr) continue;
      SCOPED_TRACE(o->name);
      EXPECT_EQ(o->activeInHierarchy(), expected[i]);
      EXPECT_EQ(o->activeInHierarchy(), walked(*o));
      // A new object's own flag is on, so its activity has to equal that of the parent it is
      // created under. This checks the starting value, which no later change of a flag would set
      // right.
      EXPECT_EQ(runtime->CreateObject("new", &o->transform()).activeInHierarchy(), expected[i]);
    }
    for (const rt::Handle<GameObject>& h : handles)
      if (h) runtime->Destroy(*h.Get());
    // Runs the frame that releases the destroyed objects, so that the next case does not share the
    // runtime with this one's tree.
    Frames(1);
  }
}

// Angles to set and the directions that the object's x and y axes should then have. The angles are
// also what must be read back, so they have to be written in the range the transform returns: 270,
// not -90.
struct AxesCase {
  rt::Vector3 euler;
  rt::Vector3 right;
  rt::Vector3 up;
};

class Axes : public TransformTest, public testing::WithParamInterface<AxesCase> {};

TEST_P(Axes, FollowTheEulerAnglesAndReadBack) {
  rt::Transform& t = Object().transform();
  // The turn about z is applied before the one about y. For (0, 180, 30), z alone gives right
  // (0.866, 0.5) and up (-0.5, 0.866), and the half turn about y then negates x in both. The case
  // with three different angles takes its axes from the quaternion, so it checks that transform
  // and quaternion agree rather than a value worked out by hand.
  t.SetEulerAngles(GetParam().euler);
  ExpectNear(t.right(), GetParam().right);
  ExpectNear(t.up(), GetParam().up);
  ExpectNear(t.eulerAngles(), GetParam().euler, 1e-3f);
}

// A turn of 180 about y faces a side-on character the other way without touching its tilt.
INSTANTIATE_TEST_SUITE_P(Turns, Axes,
                         testing::Values(AxesCase{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                         AxesCase{{0, 180, 0}, {-1, 0, 0}, {0, 1, 0}},
                                         AxesCase{{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
                                         AxesCase{{0, 180, 90}, {0, 1, 0}, {1, 0, 0}},
                                         AxesCase{{0, 180, 30}, {-0.8660254f, 0.5f, 0}, {0.5f, 0.8660254f, 0}},
                                         AxesCase{{10, 20, 30},
                                                  rt::Quaternion::Euler(10, 20, 30) * rt::Vector3::right(),
                                                  rt::Quaternion::Euler(10, 20, 30) * rt::Vector3::up()}));

TEST_F(TransformTest, RotateZTurnsInWorldSpace) {
  rt::Transform& t = Object().transform();
  t.RotateZ(90);
  ExpectNear(t.right(), {0, 1, 0});
  // Turns add up: 90 - 135 is -45, which reads back as 315.
  t.RotateZ(-135);
  EXPECT_NEAR(t.eulerAngles().z, 315.0f, 1e-3f);

  // Under a parent turned 180 about y, a world turn about z still turns the child's axes
  // counter-clockwise on screen.
  rt::Transform& flipped = Object("flipped").transform();
  flipped.SetEulerAngles({0, 180, 0});
  rt::Transform& child = runtime->CreateObject("child", &flipped).transform();
  // Under the flipped parent the child's right is (-1, 0) before the turn. A quarter turn
  // counter-clockwise in the world takes it to (0, -1). About the child's own z axis, which points
  // the other way here, the same call would have given (0, 1).
  child.RotateZ(90);
  ExpectNear(child.right(), {0, -1, 0});
  ExpectNear(child.up(), {-1, 0, 0});
}

// Counts what it hears.
class CountingObserver : public rt::TransformObserver {
 public:
  void TransformChanged() override { ++heard; }
  void LayerChanged() override { ++layers; }
  int heard = 0;
  int layers = 0;
};

// Whatever keeps state derived from a pose (colliders) relies on hearing of every way the
// world pose can change; a setter that forgets to tell leaves that state stale.
TEST_F(TransformTest, ObserversHearEveryChangeOfTheWorldPoseAndNothingElse) {
  rt::Transform& grand = Object("grand").transform();
  rt::Transform& parent = runtime->CreateObject("parent", &grand).transform();
  rt::Transform& watched = runtime->CreateObject("watched", &parent).transform();
  rt::Transform& sibling = runtime->CreateObject("sibling", &parent).transform();
  rt::Transform& other = Object("other").transform();
  CountingObserver observer;
  // The observer sits on the lowest of three levels, so changes of the parent and the grandparent
  // have to travel down to be heard. It is registered by reference and lives on this test's stack,
  // and the test takes it off again before it ends.
  watched.AddObserver(observer);
  struct Case {
    const char* name;
    std::function<void()> change;
    bool heard;
  };
  // The cases run in this order on one tree and build on each other. The object moves under
  // another parent and comes back, and only then can that other one be the former parent whose
  // moves must go unheard. Each setter is given a value that differs from the current one.
  // Re-parenting counts as heard even when the world pose is kept.
  const std::vector<Case> cases = {
      {"SetLocalPosition", [&] { watched.SetLocalPosition({1, 0, 0}); }, true},
      {"SetPosition", [&] { watched.SetPosition({2, 0, 0}); }, true},
      {"SetLocalRotation", [&] { watched.SetLocalRotation(rt::Quaternion::Euler(0, 0, 10)); }, true},
      {"SetRotation", [&] { watched.SetRotation(rt::Quaternion::Euler(0, 0, 20)); }, true},
      {"SetLocalEulerAngles", [&] { watched.SetLocalEulerAngles({0, 0, 30}); }, true},
      {"SetEulerAngles", [&] { watched.SetEulerAngles({0, 180, 0}); }, true},
      {"SetLocalScale", [&] { watched.SetLocalScale({2, 1, 1}); }, true},
      {"RotateZ", [&] { watched.RotateZ(5); }, true},
      {"Rotate", [&] { watched.Rotate({0, 0, 5}); }, true},
      {"Translate", [&] { watched.Translate({0, 1, 0}); }, true},
      {"the parent moved", [&] { parent.SetLocalPosition({0, 3, 0}); }, true},
      {"the grandparent scaled", [&] { grand.SetLocalScale({1, 2, 1}); }, true},
      {"the grandparent turned", [&] { grand.RotateZ(90); }, true},
      {"re-parented, world pose kept", [&] { watched.SetParent(&other); }, true},
      {"re-parented, local values kept", [&] { watched.SetParent(&parent, false); }, true},
      {"a sibling moved", [&] { sibling.SetPosition({9, 9, 0}); }, false},
      {"the former parent moved", [&] { other.SetPosition({9, 9, 0}); }, false},
      {"its order among siblings changed", [&] { watched.SetAsFirstSibling(); }, false},
  };
  for (const Case& c : cases) {
    const int before = observer.heard;
    c.change();
    // Only asks whether the count grew. A change that is told more than once, for instance by a
    // setter built on two others, passes as well.
    EXPECT_EQ(observer.heard > before, c.heard) << c.name;
  }
  // The layer: its own object's, told only when it changes.
  EXPECT_EQ(observer.layers, 0);
  // Three assignments but one notice: the second repeats the value already set, and the third
  // belongs to the parent, whose layer is not handed down to its children.
  watched.gameObject().layer = 9;
  watched.gameObject().layer = 9;
  parent.gameObject().layer = 10;
  EXPECT_EQ(observer.layers, 1);
  EXPECT_EQ(watched.gameObject().layer, 9);

  watched.RemoveObserver(observer);
  const int total = observer.heard;
  // Both ways of hearing are tried after the removal: a change of the object itself and one that
  // arrives from above.
  watched.SetPosition({0, 0, 0});
  grand.SetPosition({1, 1, 0});
  EXPECT_EQ(observer.heard, total) << "a removed observer hears nothing";
}

}  // namespace
