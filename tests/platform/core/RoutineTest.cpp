/*
 * Checks when routines and delayed calls run, and what ends them. The fixture steps frames by hand
 * while routines and callbacks record frame numbers or lines of text, so the tests compare exact
 * frames and exact order rather than elapsed time. A routine runs inside StartRoutine up to its
 * first wait and is resumed by later frames; the expected numbers rest on 60 frames to a second.
 * Parameterised suites cover time scale, the ways an owner can end its routines, and the ways
 * routines stop one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/SmallBlockPool.h"
#include "platform/core/Time.h"
#include "support/RuntimeFixture.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::RuntimeFixture;

int Frame() { return rt::Time::frameCount(); }

// ---- Time scale --------------------------------------------------------------------------

rt::Routine StampAfterSeconds(float seconds, int* frame) {
  co_await rt::WaitSeconds{seconds};
  *frame = Frame();
}

rt::Routine StampAfterRealSeconds(float seconds, int* frame) {
  co_await rt::WaitRealSeconds{seconds};
  *frame = Frame();
}

class CountsFixedSteps : public rt::Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Expected results for one second of frames. At scale 2 each frame advances scaled time by 1/30 s,
// so a 0.5 s wait ends at frame 15 instead of 30, and two scaled seconds hold 100 fixed steps of
// 0.02 s. Real waits end at frame 30 even at scale 0.
struct ScaleCase {
  float scale;
  int scaledFrame;  // -1: never within the second
  int realFrame;
  int fixedSteps;
};

class TimeScale : public RuntimeFixture, public testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScale, ScaledWaitsDelayedCallsAndFixedStepsFollowTheScale) {
  const ScaleCase c = GetParam();
  rt::Time::SetTimeScale(c.scale);
  auto& b = Object().AddComponent<CountsFixedSteps>();
  int seconds = -1, real = -1, call = -1;
  b.StartRoutine(StampAfterSeconds(0.5f, &seconds));
  b.StartRoutine(StampAfterRealSeconds(0.5f, &real));
  b.CallLater("half", 0.5f, [&] { call = Frame(); });
  Frames(60);  // one unscaled second
  EXPECT_EQ(seconds, c.scaledFrame);
  EXPECT_EQ(call, c.scaledFrame);
  EXPECT_EQ(real, c.realFrame);
  EXPECT_EQ(b.steps, c.fixedSteps);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         testing::Values(ScaleCase{0.0f, -1, 30, 0}, ScaleCase{1.0f, 30, 30, 50},
                                         ScaleCase{2.0f, 15, 30, 100}),
                         [](const auto& info) { return "Scale" + std::to_string(static_cast<int>(info.param.scale)); });

// ---- Waits ---------------------------------------------------------------------------------

class Probe : public rt::Behaviour {
 public:
  Lines log;
  bool gate = false;
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }
  void Update() override {
    // The gate opens in Update, and Sequence must see it in the same frame before LateUpdate: the
    // condition is polled between the two hooks.
    if (Frame() == 3) gate = true;
  }
  void LateUpdate() override { Note("LateUpdate"); }
};

// Sequence awaits this in frame 3. It runs at once to its first wait, then needs frames 4 and 5,
// so the parent goes on at 5 without losing another frame.
rt::Routine Child(Probe* p) {
  p->Note("child begins");
  co_await rt::NextFrame{};
  co_await rt::NextFrame{};
  p->Note("child ends");
}

rt::Routine Sequence(Probe* p) {
  p->Note("begins");
  co_await rt::NextFrame{};
  p->Note("next frame");
  co_await rt::WaitEndOfFrame{};
  p->Note("end of frame");
  co_await rt::WaitUntil{[p] { return p->gate; }};
  p->Note("condition");
  co_await Child(p);
  p->Note("child awaited");
}

class RoutineTest : public RuntimeFixture {};

TEST_F(RoutineTest, WaitsResumeAtTheirPhaseOfTheFrame) {
  auto& p = Object().AddComponent<Probe>();
  p.StartRoutine(Sequence(&p));
  Frames(6);
  // The end of a frame comes after the after-every-frame hooks; an awaited routine hands
  // back to its parent in the pass in which it ends.
  EXPECT_EQ(p.log, (Lines{"begins@0", "next frame@1", "LateUpdate@1", "end of frame@1", "LateUpdate@2", "condition@3",
                          "child begins@3", "LateUpdate@3", "LateUpdate@4", "child ends@5", "child awaited@5",
                          "LateUpdate@5", "LateUpdate@6"}));
}

// ---- Ending routines ---------------------------------------------------------------------

rt::Routine CountFrames(int* n) {
  // Has no end of its own, so only something outside can stop it, and n then shows how many frames
  // it lived.
  for (;;) {
    co_await rt::NextFrame{};
    ++*n;
  }
}

// act changes the owner, its object or the parent after three counted frames; ends says whether
// that must finish the routine (the count stays 3) or leave it running (the count reaches 6).
struct EndCase {
  const char* name;
  std::function<void(rt::Runtime&, rt::GameObject& parent, rt::Behaviour&)> act;
  bool ends;
};

class EndingRoutines : public RuntimeFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(EndingRoutines, EndWithTheirOwnerButNotWhenItIsDisabled) {
  rt::GameObject& parent = Object("parent");
  rt::GameObject& o = runtime->CreateObject("o", &parent.transform());
  auto& b = o.AddComponent<rt::Behaviour>();
  int n = 0;
  rt::RoutineHandle h = b.StartRoutine(CountFrames(&n));
  Frames(3);
  ASSERT_EQ(n, 3);
  GetParam().act(*runtime, parent, b);
  Frames(3);
  EXPECT_EQ(n, GetParam().ends ? 3 : 6);
  EXPECT_EQ(h.IsRunning(), !GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, EndingRoutines,
    testing::Values(
        EndCase{"DeactivatedAndReactivated",
                [](rt::Runtime&, rt::GameObject&, rt::Behaviour& b) {
                  // Both calls come between two frames, so the routine has to end at the
                  // deactivation itself; a check made only in the next frame would find the object
                  // active and miss it.
                  b.gameObject().SetActive(false);
                  b.gameObject().SetActive(true);
                },
                true},
        EndCase{"ParentDeactivated", [](rt::Runtime&, rt::GameObject& p, rt::Behaviour&) { p.SetActive(false); }, true},
        EndCase{"ObjectDestroyed", [](rt::Runtime& r, rt::GameObject&, rt::Behaviour& b) { r.Destroy(b.gameObject()); },
                true},
        EndCase{"ParentDestroyed", [](rt::Runtime& r, rt::GameObject& p, rt::Behaviour&) { r.Destroy(p); }, true},
        EndCase{"BehaviourDestroyed", [](rt::Runtime& r, rt::GameObject&, rt::Behaviour& b) { r.Destroy(b); }, true},
        EndCase{"BehaviourDisabled", [](rt::Runtime&, rt::GameObject&, rt::Behaviour& b) { b.SetEnabled(false); },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// A routine started on every hit must not cost an allocation once the level has run a while:
// frames and records of ended routines are handed out again, each with its own memory.
TEST_F(RoutineTest, RoutinesStartedOverAndOverReuseTheMemoryOfEndedOnes) {
  auto& owner = Object().AddComponent<rt::Behaviour>();
  std::vector<int> stamps(20, -1);
  // Starts 20 routines that each wait about three frames, then runs eleven frames, so all have
  // ended before the next wave and their memory can be handed out again.
  auto wave = [&] {
    for (int& stamp : stamps) owner.StartRoutine(StampAfterSeconds(0.05f, &stamp));
    Frames(10);
    runtime->RunFrames(1);
  };
  wave();
  // The first wave may grow the pool; from here on, the same load must be served from blocks
  // already made.
  const size_t grown = rt::SmallBlockPool::blocksMade();
  for (int round = 0; round < 5; ++round) {
    // Clears the stamps of the round before, which would otherwise hide a routine that did not
    // finish.
    std::fill(stamps.begin(), stamps.end(), -1);
    wave();
    for (int stamp : stamps) ASSERT_GT(stamp, 0) << "every routine ran to its end, round " << round;
  }
  EXPECT_EQ(rt::SmallBlockPool::blocksMade(), grown);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartARoutine) {
  rt::GameObject& o = Object();
  auto& b = o.AddComponent<rt::Behaviour>();
  o.SetActive(false);
  int n = 0;
  EXPECT_FALSE(b.StartRoutine(CountFrames(&n)).IsRunning());
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 1);
  o.SetActive(true);
  Frames(2);
  EXPECT_EQ(n, 0);
}

// ---- Stopping ------------------------------------------------------------------------------

enum class Stop { AllFromInside, SelfFromInside, LaterSibling, EarlierSibling };

class Stopper : public rt::Behaviour {
 public:
  Lines log;
  // Filled by the test as the routines start. Ticker may read them because it does so only in its
  // second frame, after both assignments.
  rt::RoutineHandle a, b;
};

// Logs "<name><i>" each frame; in its second frame it stops what `mode` says.
rt::Routine Ticker(Stopper* s, std::string name, Stop mode) {
  for (int i = 1;; ++i) {
    co_await rt::NextFrame{};
    s->log.push_back(name + std::to_string(i));
    if (i != 2) continue;
    bool isA = name == "a";
    // A routine that stops itself still runs on to its next co_await but is not resumed from
    // there, so a2 is logged and a3 is not.
    if (isA && mode == Stop::AllFromInside) s->StopAllRoutines();
    if (isA && mode == Stop::SelfFromInside) s->StopRoutine(s->a);
    if (isA && mode == Stop::LaterSibling) s->StopRoutine(s->b);
    if (!isA && mode == Stop::EarlierSibling) s->StopRoutine(s->a);
  }
}

struct StopCase {
  const char* name;
  Stop mode;
  Lines expected;
};

class StoppingRoutines : public RuntimeFixture, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppingRoutines, IsSafeAndNothingStoppedResumesLater) {
  auto& s = Object().AddComponent<Stopper>();
  s.a = s.StartRoutine(Ticker(&s, "a", GetParam().mode));
  s.b = s.StartRoutine(Ticker(&s, "b", GetParam().mode));
  Frames(4);
  EXPECT_EQ(s.log, GetParam().expected);
}

// Routine a runs before b in each frame. Stopping all, or just b, from a's second turn therefore
// keeps b2 out of the log, whereas b can stop a only after a2 has been written.
INSTANTIATE_TEST_SUITE_P(
    Modes, StoppingRoutines,
    testing::Values(StopCase{"AllFromInside", Stop::AllFromInside, {"a1", "b1", "a2"}},
                    StopCase{"SelfFromInside", Stop::SelfFromInside, {"a1", "b1", "a2", "b2", "b3", "b4"}},
                    StopCase{"LaterSibling", Stop::LaterSibling, {"a1", "b1", "a2", "a3", "a4"}},
                    StopCase{"EarlierSibling", Stop::EarlierSibling, {"a1", "b1", "a2", "b2", "b3", "b4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Contains no wait, so the stop happens while the parent is still carrying out its co_await, all
// within the StartRoutine call.
rt::Routine StopsEverything(rt::Behaviour* b) {
  b->StopAllRoutines();
  co_return;
}

rt::Routine AwaitsAStopper(rt::Behaviour* b, Lines* log) {
  log->push_back("parent");
  co_await StopsEverything(b);
  log->push_back("after the child");
  co_await rt::NextFrame{};
  log->push_back("next frame");
}

// Regression: a child that stopped every routine while it was being started let its
// parent run on past the await.
TEST_F(RoutineTest, StoppedParentDoesNotRunPastTheAwaitOfItsChild) {
  auto& b = Object().AddComponent<rt::Behaviour>();
  Lines log;
  rt::RoutineHandle h = b.StartRoutine(AwaitsAStopper(&b, &log));
  Frames(2);
  EXPECT_EQ(log, Lines{"parent"});
  EXPECT_FALSE(h.IsRunning());
}

// ---- Delayed calls -------------------------------------------------------------------------

TEST_F(RoutineTest, DelayedCallsRunOnceOrRepeatAndCancelByNameOrAll) {
  rt::GameObject& o = Object();
  auto& b = o.AddComponent<rt::Behaviour>();
  Lines log;
  auto note = [&](const char* what) { return [&log, what] { log.push_back(what + ("@" + std::to_string(Frame()))); }; };
  b.CallLater("once", 0.5f, note("once"));
  b.CallRepeating("tick", 0.25f, 0.25f, note("tick"));
  // Two calls share one name; a single CancelCall has to remove both.
  b.CallLater("dropped", 0.1f, note("dropped"));
  b.CallLater("dropped", 0.2f, note("dropped"));
  b.CancelCall("dropped");
  EXPECT_TRUE(b.IsCallPending("once"));
  EXPECT_FALSE(b.IsCallPending("dropped"));
  EXPECT_FALSE(b.IsCallPending("unknown"));

  // 0.25 s is 15 frames, so in the 60 frames before CancelAllCalls tick runs at 15, 30, 45 and 60,
  // and once at 30. The object is inactive from frame 20 on, so three of the four ticks and the
  // single call come after that.
  Frames(20);
  o.SetActive(false);  // delayed calls carry on while their object is inactive
  Frames(40);
  EXPECT_FALSE(b.IsCallPending("once"));
  EXPECT_TRUE(b.IsCallPending());
  b.CancelAllCalls();
  EXPECT_FALSE(b.IsCallPending());
  Frames(60);
  EXPECT_EQ(log, (Lines{"tick@15", "once@30", "tick@30", "tick@45", "tick@60"}));
}

TEST_F(RoutineTest, DestroyingTheBehaviourCancelsItsDelayedCalls) {
  rt::GameObject& o = Object();
  auto& b = o.AddComponent<rt::Behaviour>();
  int runs = 0;
  b.CallLater("later", 0.5f, [&] { ++runs; });
  // With no initial delay it runs in frame 1 and would then repeat about every six frames, so a
  // count still at 1 after 60 more frames shows that both calls are gone.
  b.CallRepeating("often", 0.0f, 0.1f, [&] { ++runs; });
  Frames(1);
  ASSERT_EQ(runs, 1);
  runtime->Destroy(o);
  EXPECT_FALSE(b.IsCallPending());  // still in memory until the end of the next frame
  Frames(60);
  EXPECT_EQ(runs, 1);
}

TEST_F(RoutineTest, DelayedCallMayCancelItselfAndScheduleAnother) {
  auto& b = Object().AddComponent<rt::Behaviour>();
  Lines log;
  b.CallRepeating("self", 0.0f, 0.0f, [&] {
    log.push_back("self@" + std::to_string(Frame()));
    // The closure still uses b and log after cancelling itself, so its captures have to stay alive
    // until it returns.
    b.CancelCall("self");
    // Scheduled during frame 1 with no delay, yet expected in frame 2: a call added while calls
    // are being run waits for the next frame.
    b.CallLater("next", 0.0f, [&] { log.push_back("next@" + std::to_string(Frame())); });
  });
  Frames(3);
  EXPECT_EQ(log, (Lines{"self@1", "next@2"}));
}

}  // namespace
