/*
 * Pins down which hooks a component receives, and in what order, from creation to release.
 * Recorders write into the fixture's log, and a test runs frames and compares the log with the
 * exact lines it expects; draining the log between comparisons keeps earlier lines out of later
 * ones. Destruction has two stages that the tests rely on: Destroy makes handles and lookups fail
 * at once, while the release, with its last hooks, waits for the end of a frame. Later tests
 * create and destroy objects from inside hooks, where the runtime is walking its own lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "HookRecorder.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

using core_tests::HookRecorder;
using Lines = std::vector<std::string>;

class LifecycleTest : public testing_support::RuntimeFixture {
 protected:
  // The runtime goes first: its last hooks still write to the log.
  ~LifecycleTest() override { runtime.reset(); }

  Lines Take() {
    Lines out = std::move(log);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly
    // before the next step writes to it.
    log.clear();
    return out;
  }

  // An action with the complete log it must produce; an empty list asserts that no hook ran.
  struct Step {
    const char* what;
    std::function<void()> act;
    Lines expected;
  };
  // Steps share one runtime and build on each other, so their order matters. A mismatch is
  // reported under the step's name and the remaining steps still run.
  void Play(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      s.act();
      EXPECT_EQ(Take(), s.expected);
    }
  }

  Lines log;
};

// "<label>.<hook>" for every hook in turn, each for every label in turn.
Lines Each(std::initializer_list<const char*> hooks, std::initializer_list<const char*> labels) {
  // Hooks form the outer loop: OnDisable and OnDestroy for a and b give a.OnDisable, b.OnDisable,
  // a.OnDestroy, b.OnDestroy.
  Lines out;
  for (const char* h : hooks)
    for (const char* l : labels) out.push_back(std::string(l) + "." + h);
  return out;
}

Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(LifecycleTest, HooksFollowTheFrameOrderFromCreationToDestruction) {
  // Create and enable hooks wait until the whole builder has returned, so "builder done" is logged
  // ahead of them and the child's recorder is reached together with its parent's.
  const rt::Template& pair = runtime->templates().Register("Pair", [this](rt::GameObject& o) {
    o.AddComponent<HookRecorder>(log, "a");
    o.AddComponent<HookRecorder>(log, "b");
    runtime->CreateObject("child", &o.transform()).AddComponent<HookRecorder>(log, "c");
    log.push_back("builder done");
  });
  auto all = [](std::initializer_list<const char*> hooks) { return Each(hooks, {"a", "b", "c"}); };
  // Filled in by the first step and read by later ones, which is why the steps capture by
  // reference.
  rt::GameObject* root = nullptr;

  // Headless frames are 1/60 s and the fixed step 0.02 s: frame 1 owes no step, frames 2
  // to 6 one each.
  Play({
      {"instantiate", [&] { root = &runtime->Instantiate(pair); },
       Concat({"builder done"}, all({"OnCreate", "OnEnable"}))},
      {"first frame", [&] { Frames(1); }, all({"Start", "Update", "LateUpdate"})},
      {"frame with a fixed step", [&] { Frames(1); }, all({"FixedUpdate", "Update", "LateUpdate"})},
      {"deactivate", [&] { root->SetActive(false); }, all({"OnDisable"})},
      {"frame while inactive", [&] { Frames(1); }, {}},
      {"reactivate", [&] { root->SetActive(true); }, all({"OnEnable"})},
      {"frame after reactivation", [&] { Frames(1); }, all({"FixedUpdate", "Update", "LateUpdate"})},
      {"destroy", [&] { runtime->Destroy(*root); }, {}},
      {"frame of the destruction", [&] { Frames(1); }, all({"OnDisable", "OnDestroy"})},
      {"later frames", [&] { Frames(3); }, {}},
  });
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsWaitForTheirHooks) {
  rt::GameObject& o = Object("late");
  o.SetActive(false);
  HookRecorder* r = nullptr;
  // Creation waits for the first activation, and Start also waits for the component to be enabled.
  // The two idle pairs make "frame" the fifth one: 5/60 = 0.083 s, which owes the fourth step of
  // 0.02 s, hence a single FixedUpdate. At the end OnDisable is not repeated on release, because
  // the component was already disabled.
  Play({
      {"added to an inactive object", [&] { r = &o.AddComponent<HookRecorder>(log, "r"); }, {}},
      {"frames while inactive", [&] { Frames(2); }, {}},
      {"activate", [&] { o.SetActive(true); }, {"r.OnCreate", "r.OnEnable"}},
      {"disable the component", [&] { r->SetEnabled(false); }, {"r.OnDisable"}},
      {"frames while disabled: no start either", [&] { Frames(2); }, {}},
      {"enable", [&] { r->SetEnabled(true); }, {"r.OnEnable"}},
      {"frame", [&] { Frames(1); }, {"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}},
      {"disable, then destroy",
       [&] {
         r->SetEnabled(false);
         runtime->Destroy(o);
       },
       {"r.OnDisable"}},
      {"frame of the destruction", [&] { Frames(1); }, {"r.OnDestroy"}},
  });
}

TEST_F(LifecycleTest, ObjectDestroyedBeforeItWasEverActiveGetsNoHooks) {
  rt::GameObject& o = Object("never");
  o.SetActive(false);
  // OnCreate is held back while the object is inactive, and an object that missed OnCreate gets no
  // OnDestroy either.
  o.AddComponent<HookRecorder>(log, "n");
  runtime->Destroy(o);
  Frames(2);
  EXPECT_EQ(Take(), Lines{});
}

// Creates a recorded object from inside one of its own hooks, once.
class Spawner : public rt::Behaviour {
 public:
  Spawner(std::string hook, Lines& log) : hook_(std::move(hook)), log_(&log) {}
  void Start() override { Maybe("Start"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }

 private:
  void Maybe(const char* hook) {
    if (done_ || hook_ != hook) return;
    // Without this flag a hook that runs every frame would spawn a new object each time and mix
    // several lifetimes in the log.
    done_ = true;
    gameObject().runtime().CreateObject("n").AddComponent<HookRecorder>(*log_, "n");
  }
  std::string hook_;
  Lines* log_;
  bool done_ = false;
};

class CreatedDuringAHook : public LifecycleTest, public testing::WithParamInterface<const char*> {};

TEST_P(CreatedDuringAHook, GetsStartBeforeAnyOtherFrameHook) {
  Object("spawner").AddComponent<Spawner>(GetParam(), log);
  // One frame would not do: the first fixed step comes in frame 2, and an object made in a late
  // hook may have to wait a frame for its own hooks.
  Frames(4);
  Lines got = Take();
  // Stops the test here if the log is too short, since the range below reads three entries from
  // its start.
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(Lines(got.begin(), got.begin() + 3), (Lines{"n.OnCreate", "n.OnEnable", "n.Start"}));
  EXPECT_NE(std::find(got.begin(), got.end(), "n.Update"), got.end());
}

// These must match the names Spawner passes to Maybe, or nothing is spawned.
INSTANTIATE_TEST_SUITE_P(Hooks, CreatedDuringAHook, testing::Values("Start", "FixedUpdate", "Update", "LateUpdate"));

// Destroys its targets in its Update.
class Killer : public rt::Behaviour {
 public:
  // Handles turn false once their target is destroyed, so later updates do not destroy it again.
  rt::Handle<rt::GameObject> object;
  rt::Handle<rt::Component> component;
  void Update() override {
    if (object) rt::Destroy(*object);
    if (component) rt::Destroy(*component);
  }
};

TEST_F(LifecycleTest, ComponentDestroyedDuringABroadcastIsNotCalledAgain) {
  // Created first, so its Update runs ahead of those of b and c. Both have started by then, but
  // neither logs an Update or LateUpdate.
  auto& killer = Object("killer").AddComponent<Killer>();
  rt::GameObject& b = Object("b");
  b.AddComponent<HookRecorder>(log, "b");
  auto& c = Object("c").AddComponent<HookRecorder>(log, "c");
  Take();
  killer.object = b;
  killer.component = c;
  Frames(1);
  // The component on a living object is released first, then the destroyed objects.
  EXPECT_EQ(Take(), (Lines{"b.Start", "c.Start", "c.OnDisable", "c.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
}

// Knows when its memory goes and when its destruction hook ran.
struct Target {
  // Not derived from any engine type, so a handle made from it has to work through a plain
  // interface pointer.
  virtual ~Target() = default;
};
// Reports the hook and the freeing of memory through separate flags, so a test can tell the two
// moments apart. The flags belong to the test and must outlive the component.
class Tracked : public rt::Behaviour, public Target {
 public:
  Tracked(bool& freed, bool& destroyHook) : freed_(&freed), destroyHook_(&destroyHook) {}
  ~Tracked() override { *freed_ = true; }
  void OnDestroy() override { *destroyHook_ = true; }

 private:
  bool* freed_;
  bool* destroyHook_;
};

TEST_F(LifecycleTest, DestroyedObjectIsGoneAtOnceAndReleasedAtTheEndOfTheFrame) {
  bool parentFreed = false, parentHook = false, childFreed = false, childHook = false;
  rt::GameObject& parent = Object("parent");
  parent.AddComponent<Tracked>(parentFreed, parentHook);
  rt::GameObject& child = runtime->CreateObject("child", &parent.transform());
  auto& tracked = child.AddComponent<Tracked>(childFreed, childHook);
  Frames(1);
  rt::Handle<rt::GameObject> parentHandle(parent), childHandle(child);
  rt::Handle<Tracked> componentHandle(tracked);
  rt::Handle<Target> interfaceHandle(static_cast<Target*>(&tracked));
  rt::Handle<rt::Transform> transformHandle(child.transform());
  ASSERT_TRUE(parentHandle && childHandle && componentHandle && interfaceHandle && transformHandle);

  // Destroying the parent takes the child, its component and its transform along: all five handles
  // and both lookups fail immediately, though no memory has been freed and no hook has run.
  runtime->Destroy(parent);
  EXPECT_FALSE(parentHandle.Exists());
  EXPECT_FALSE(childHandle.Exists());
  EXPECT_FALSE(componentHandle.Exists());
  EXPECT_FALSE(interfaceHandle.Exists());
  EXPECT_FALSE(transformHandle.Exists());
  EXPECT_EQ(componentHandle.Get(), nullptr);
  EXPECT_EQ(runtime->FindObject("parent"), nullptr);
  EXPECT_EQ(runtime->FindObjectOfType<Tracked>(true), nullptr);
  EXPECT_FALSE(parentFreed || childFreed || parentHook || childHook) << "released before the end of a frame";

  Frames(1);
  EXPECT_TRUE(parentHook && childHook);
  EXPECT_TRUE(parentFreed && childFreed);
  EXPECT_TRUE(runtime->objects().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  rt::GameObject& o = Object("doomed");
  rt::Handle<rt::GameObject> handle(o);
  runtime->Destroy(o, 0.5f);
  // 29/60 = 0.483 s is still short of the 0.5 s delay.
  Frames(29);
  EXPECT_TRUE(handle.Exists());
  Frames(1);  // 30 frames of 1/60 s
  EXPECT_FALSE(handle.Exists());
}

// Regression: release hooks that create objects or components used to invalidate the lists
// the release was walking.
class CreatesOnDestroy : public rt::Behaviour {
 public:
  rt::Handle<rt::GameObject> alsoDestroy;
  void OnDestroy() override {
    rt::Runtime& r = gameObject().runtime();
    // Enough additions that a growing list would have to move its storage while the release is
    // walking it. The components below do the same to the list of the object concerned.
    for (int i = 0; i < 64; ++i) r.CreateObject("debris").AddComponent<rt::Behaviour>();
    for (int i = 0; i < 8; ++i) gameObject().AddComponent<rt::Behaviour>();
    if (alsoDestroy) rt::Destroy(*alsoDestroy);
  }
};

TEST_F(LifecycleTest, ReleaseHooksMayCreateAndDestroyObjects) {
  rt::GameObject& keeper = Object("keeper");
  auto& onLiving = keeper.AddComponent<CreatesOnDestroy>();
  rt::GameObject& doomed = Object("doomed");
  doomed.AddComponent<CreatesOnDestroy>();
  rt::GameObject& chained = Object("chained");
  chained.AddComponent<HookRecorder>(log, "chained");
  // Set only on the doomed object's component; the handle on the keeper's stays empty and destroys
  // nothing.
  doomed.GetComponent<CreatesOnDestroy>()->alsoDestroy = chained;
  Frames(1);
  Take();

  // Covers both release paths in one frame: a single component whose object lives on, and a whole
  // object.
  runtime->Destroy(onLiving);
  runtime->Destroy(doomed);
  Frames(1);
  // The chained object is alive through the ordinary hooks of this frame and is destroyed only
  // when the doomed object's release hook runs.
  EXPECT_EQ(Take(), (Lines{"chained.FixedUpdate", "chained.Update", "chained.LateUpdate", "chained.OnDisable",
                           "chained.OnDestroy"}))
      << "destroyed by a release hook: released in the same frame";
  EXPECT_NE(runtime->FindObject("keeper"), nullptr);
  EXPECT_EQ(runtime->FindObject("doomed"), nullptr);
  // Both hooks left 64 debris objects with one behaviour each, and the keeper holds the 8 added to
  // it: 136. The 8 added to the doomed object went with it.
  EXPECT_EQ(runtime->FindObjectsOfType<rt::Behaviour>().size(), 2u * 64u + 8u);
  // Another frame walks the lists with all the newcomers in them.
  Frames(1);
}

// Regression: a component destroyed on its own and then with its object in the same frame
// lost its destruction hook.
TEST_F(LifecycleTest, ComponentDestroyedAloneAndWithItsObjectGetsOnDestroyOnce) {
  rt::GameObject& o = Object("o");
  auto& r = o.AddComponent<HookRecorder>(log, "r");
  Frames(1);
  Take();
  // The component is now due for release twice, by itself and through its object, yet each of its
  // last hooks must appear once.
  runtime->Destroy(r);
  runtime->Destroy(o);
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
}

}  // namespace
