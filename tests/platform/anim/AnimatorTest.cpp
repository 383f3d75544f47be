/*
 * Drives an animator through a small soldier controller and checks which state, clip time, sprite
 * and events come out. Soldier() builds the controller, and AnimatorTest::Animated() puts it on a
 * new object together with an EventRecorder, so a test sets parameters, runs frames and then
 * compares what the recorder holds with what the animator reports. Parameters take effect when a
 * frame runs, so the order is set, run, check. Expected values follow from clip time, which is the
 * sum of the frame times since the state was entered, times the time scale. The last tests feed in
 * wrong names and malformed controller records and count the log lines they cause.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/RuntimeFixture.h"

namespace {

using rt::AnimationClip;
using rt::AnimatorCondition;
using rt::AnimatorState;
using rt::AnimatorTransition;

struct Fired {
  std::string name;
  int frame;
  int argument;
};

// Records every event it handles with the frame it arrived in.
class EventRecorder : public rt::Behaviour {
 public:
  // Listening again to the same event replaces the earlier handler, so a test can swap the plain
  // one installed by Animated() for one with a side effect. The event is recorded before `then`
  // runs, so it is kept even when `then` deactivates the object.
  void Listen(const std::string& event, std::function<void()> then = {}) {
    SetEventHandler(event, [this, event, then](const rt::EventArgument& a) {
      fired.push_back({event, rt::Time::frameCount(), a.intValue});
      if (then) then();
    });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Fired& f : fired) out.push_back(f.name);
    return out;
  }
  std::vector<Fired> fired;
};

// A soldier: idles, walks on "speed", attacks on the trigger "attack" (or "combo" above 2),
// dies from any state on "isDead" and lies still after its death clip.
std::shared_ptr<const rt::AnimatorController> Soldier() {
  auto c = std::make_shared<rt::AnimatorController>("soldier");
  c->AddClip({.name = "Idle", .length = 1.0f, .looping = true, .frames = {{0.0f, "idle_0"}, {0.5f, "idle_1"}}});
  // Declared out of order on purpose: playback goes by time.
  c->AddClip({.name = "Attack",
              .length = 1.0f,
              .looping = false,
              .events = {{.time = 1.0f, .operation = "Done"},
                         {.time = 0.51f, .operation = "Swing"},
                         {.time = 0.26f, .operation = "Hit", .argument = {7, 0.0f, ""}}}});
  // Five sprites at 10 per second give a clip of 0.5 s, with a new sprite every 0.1 s.
  AnimationClip walk =
      AnimationClip::AtFrameRate("Walk", {"walk_0", "walk_1", "walk_2", "walk_3", "walk_4"}, 10.0f, true);
  walk.events = {{.time = 0.0f, .operation = "LoopStart"}, {.time = 0.1f, .operation = "Step"}};
  c->AddClip(walk);
  c->AddClip({.name = "Die",
              .length = 0.5f,
              .frames = {{0.0f, "die_0"}, {0.4f, "die_1"}},
              .events = {{.time = 0.0f, .operation = "DieStart"}}});
  c->AddTrigger("attack");
  c->AddBool("isDead");
  c->AddFloat("speed");
  c->AddInteger("combo");
  // No default state is set explicitly; the tests rely on Idle, the first one added, being it.
  c->AddState({.name = "Idle", .clip = "Idle"});
  c->AddState({.name = "Attack", .clip = "Attack"});
  c->AddState({.name = "Walk", .clip = "Walk"});
  c->AddState({.name = "Die", .clip = "Die", .whenClipEnds = AnimatorState::ClipEnd::Hold});
  // Two transitions between the same states act as an "or": either the trigger or a combo above 2
  // starts the attack. Conditions for walking come after them, which matters when "attack" and
  // "speed" hold in the same frame.
  c->AddTransition({.from = "Idle", .to = "Attack", .conditions = {AnimatorCondition::Trigger("attack")}});
  c->AddTransition({.from = "Idle", .to = "Attack", .conditions = {AnimatorCondition::Greater("combo", 2.0f)}});
  // Both speed comparisons are strict, so a speed of exactly 0.1 satisfies neither and leaves the
  // soldier in the state it is in.
  c->AddTransition({.from = "Idle", .to = "Walk", .conditions = {AnimatorCondition::Greater("speed", 0.1f)}});
  c->AddTransition({.from = "Walk", .to = "Idle", .conditions = {AnimatorCondition::Less("speed", 0.1f)}});
  c->AddTransition({.to = "Die", .conditions = {AnimatorCondition::Bool("isDead", true)}, .fromAnyState = true});
  return c;
}

class AnimatorTest : public testing_support::RuntimeFixture {
 protected:
  // The handlers are registered before the animator is added, so its first events already have a
  // receiver. `recorder` points to the one made by the latest call; a test that builds several
  // animators loses sight of the earlier ones.
  rt::Animator& Animated(const std::string& name = "soldier") {
    rt::GameObject& o = Object(name);
    recorder = &o.AddComponent<EventRecorder>();
    for (const char* e : {"Hit", "Swing", "Done", "LoopStart", "Step", "DieStart"}) recorder->Listen(e);
    return o.AddComponent<rt::Animator>(Soldier());
  }
  EventRecorder* recorder = nullptr;
};

// ---- Triggers, events and time scale ----------------------------------------------------

struct ScaleCase {
  float timeScale;
  int hitFrame;  // the first frame whose clip time passes 0.26 s; 0: never
};

class AnimatorTimeScaleTest : public AnimatorTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(AnimatorTimeScaleTest, TriggeredClipFiresItsEventOnceInTheFrameItsTimeIsPassed) {
  rt::Animator& anim = Animated();
  rt::Time::SetTimeScale(GetParam().timeScale);
  anim.SetTrigger("attack");
  Frames(120);  // two real seconds of 1/60 s frames
  // At time scale 0 the frames still run, but clip time does not move and no transition is taken.
  if (GetParam().hitFrame == 0) {
    EXPECT_TRUE(recorder->fired.empty());
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_EQ(anim.normalizedTime(), 0.0f);
    // The trigger was not consumed: once time runs, the attack plays.
    rt::Time::SetTimeScale(1.0f);
    // 60 frames of 1/60 s add up to the full 1 s of the clip, so the event on its very end is due
    // as well.
    Frames(60);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Hit", "Swing", "Done"}));
    return;
  }
  // "Done" sits exactly on the end of the clip.
  ASSERT_EQ(recorder->Names(), (std::vector<std::string>{"Hit", "Swing", "Done"}));
  // At scale 1 the event at 0.26 s needs 0.26 x 60 = 15.6 frames, so it fires in frame 16; at
  // scale 2 it needs 7.8, so frame 8.
  EXPECT_EQ(recorder->fired[0].frame, GetParam().hitFrame);
  EXPECT_EQ(recorder->fired[0].argument, 7);
  // The attack clip does not loop: at its end the animator is back in the default state.
  EXPECT_EQ(anim.currentStateName(), "Idle");
}

// Clip time after frame k is k/60 x scale (the transition is taken in frame 1).
INSTANTIATE_TEST_SUITE_P(Scales, AnimatorTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 16}, ScaleCase{2.0f, 8}, ScaleCase{0.0f, 0}));

TEST_F(AnimatorTest, LongFrameFiresEveryEventItPassesInTimeOrder) {
  rt::Animator& anim = Animated();
  anim.SetTrigger("attack");
  // The transition is taken and the whole 0.6 s is played in the same frame, which passes 0.26 and
  // 0.51 but not 1.0.
  runtime->RunFrame(0.6f);
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Hit", "Swing"}));
  EXPECT_EQ(recorder->fired[1].frame, 1);
  EXPECT_EQ(anim.currentStateName(), "Attack");
  // A frame that runs past the end of the clip returns to the default state in it.
  runtime->RunFrame(0.6f);
  EXPECT_EQ(anim.currentStateName(), "Idle");
  // 0.6 + 0.6 = 1.2 s is 0.2 s more than the attack clip lasts, and that remainder is carried into
  // Idle instead of being lost.
  EXPECT_NEAR(anim.currentClipTime(), 0.2f, 1e-5f);
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Hit", "Swing", "Done"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOnEveryLoop) {
  rt::Animator& anim = Animated();
  anim.SetFloat("speed", 1.0f);
  Frames(114);  // 1.9 s of walking: steps at 0.1, 0.6, 1.1 and 1.6 s
  int steps = 0;
  for (const Fired& f : recorder->fired) steps += f.name == "Step";
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(anim.currentStateName(), "Walk");
  // Normalized time counts whole loops and does not wrap at 1: 1.9 s / 0.5 s = 3.8.
  EXPECT_NEAR(anim.normalizedTime(), 3.8f, 1e-3f);

  // One long frame over several loops fires each pass, in order.
  anim.Play("Walk");
  recorder->fired.clear();
  // From time 0, 1.2 s covers loop starts at 0, 0.5 and 1.0 and steps at 0.1, 0.6 and 1.1, and
  // ends 0.2 s into the third loop.
  runtime->RunFrame(1.2f);
  EXPECT_EQ(recorder->Names(),
            (std::vector<std::string>{"LoopStart", "Step", "LoopStart", "Step", "LoopStart", "Step"}));
  runtime->RunFrame(0.25f);  // 0.2 -> 0.45: nothing
  // 0.45 + 0.1 = 0.55 s wraps to 0.05, which passes the loop start but not yet the step at 0.1.
  // That makes the seventh event.
  runtime->RunFrame(0.1f);   // wraps: the start of the next loop
  EXPECT_EQ(recorder->fired.size(), 7u);
  EXPECT_EQ(recorder->fired.back().name, "LoopStart");
}

// ---- States and conditions --------------------------------------------------------------

TEST_F(AnimatorTest, ConditionsChooseTheState) {
  struct Case {
    const char* what;
    std::function<void(rt::Animator&)> first;
    // Applied two frames after `first`, so the state that `first` leads to has been entered by
    // then; left empty when one change is enough.
    std::function<void(rt::Animator&)> then;
    const char* expected;
  };
  const Case cases[] = {
      {"float below its threshold", [](rt::Animator& a) { a.SetFloat("speed", 0.05f); }, {}, "Idle"},
      {"float above its threshold", [](rt::Animator& a) { a.SetFloat("speed", 0.2f); }, {}, "Walk"},
      {"float back below", [](rt::Animator& a) { a.SetFloat("speed", 0.2f); },
       [](rt::Animator& a) { a.SetFloat("speed", 0.0f); }, "Idle"},
      {"bool from any state", [](rt::Animator& a) { a.SetFloat("speed", 0.2f); },
       [](rt::Animator& a) { a.SetBool("isDead", true); }, "Die"},
      {"bool not equal", [](rt::Animator& a) { a.SetBool("isDead", false); }, {}, "Idle"},
      {"int above its threshold", [](rt::Animator& a) { a.SetInteger("combo", 3); }, {}, "Attack"},
      {"int at its threshold", [](rt::Animator& a) { a.SetInteger("combo", 2); }, {}, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::Animator& anim = Animated(c.what);
    c.first(anim);
    Frames(2);
    if (c.then) c.then(anim);
    // Four frames are about 0.07 s, far less than the 1 s attack clip, so the combo case is still
    // in Attack when it is checked.
    Frames(2);
    EXPECT_EQ(anim.currentStateName(), c.expected);
  }
}

TEST_F(AnimatorTest, HeldStateStaysOnItsLastFrameAndIsNotReenteredByItsAnyStateTransition) {
  rt::Animator& anim = Animated();
  anim.SetBool("isDead", true);
  Seconds(2.0f);  // "isDead" stays true the whole time
  EXPECT_EQ(anim.currentStateName(), "Die");
  // A held state is clamped at the end of its clip: 2 s over a 0.5 s clip would otherwise read 4.
  // Entering Die again would show up below as a second "DieStart".
  EXPECT_EQ(anim.normalizedTime(), 1.0f);
  EXPECT_EQ(anim.currentSpriteName(), "die_1");
  EXPECT_EQ(recorder->Names(), std::vector<std::string>{"DieStart"});
}

TEST_F(AnimatorTest, ActivationStartsAfreshAndInactiveAnimatorsStandStill) {
  rt::Animator& anim = Animated();
  EXPECT_TRUE(anim.isInitialized());
  EXPECT_EQ(anim.currentSpriteName(), "idle_0");
  anim.SetFloat("speed", 1.0f);
  Frames(3);
  ASSERT_EQ(anim.currentStateName(), "Walk");

  anim.gameObject().SetActive(false);
  EXPECT_FALSE(anim.isInitialized());
  const size_t fired = recorder->fired.size();
  Frames(60);
  EXPECT_EQ(recorder->fired.size(), fired);

  anim.gameObject().SetActive(true);
  // Activation resets the parameters as well as the state. Had "speed" kept its 1.0, the three
  // frames below would lead back to Walk.
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_EQ(anim.GetFloat("speed"), 0.0f);
  Frames(3);
  EXPECT_EQ(anim.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, HandlerThatDeactivatesItsObjectEndsThePlaybackOfThatFrame) {
  rt::Animator& anim = Animated();
  recorder->Listen("Hit", [&] { anim.gameObject().SetActive(false); });
  anim.SetTrigger("attack");
  runtime->RunFrame(0.6f);  // passes Hit and Swing
  EXPECT_EQ(recorder->Names(), std::vector<std::string>{"Hit"});
  EXPECT_FALSE(anim.isInitialized());
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateDropsTheRestOfTheOldClip) {
  rt::Animator& anim = Animated();
  anim.SetFloat("speed", 1.0f);  // keeps Walk playing once it starts
  recorder->Listen("Hit", [&] { anim.Play("Walk"); });
  // Both the trigger and the speed now allow leaving Idle; the attack transition is taken, as it
  // was added first.
  anim.SetTrigger("attack");
  runtime->RunFrame(0.6f);
  EXPECT_EQ(recorder->Names(), std::vector<std::string>{"Hit"});
  EXPECT_EQ(anim.currentStateName(), "Walk");
  // The 0.34 s left of the frame after "Hit" is not spent on the new state, so Walk begins at 0
  // and its event at time 0 waits for the next frame.
  EXPECT_EQ(anim.currentClipTime(), 0.0f);
  runtime->RunFrame(0.05f);
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Hit", "LoopStart"}));
}

TEST_F(AnimatorTest, HandlerThatDestroysItsObjectEndsThePlayback) {
  rt::Animator& anim = Animated();
  std::vector<std::string> seen;  // outlives the recorder, which goes at the end of the frame
  for (std::string e : {"Hit", "Swing", "Done"})
    recorder->Listen(e, [&, e] {
      seen.push_back(e);
      runtime->Destroy(anim.gameObject());
    });
  anim.SetTrigger("attack");
  // 1.5 s would pass all three events, so a single entry in `seen` shows that playback stopped at
  // the first handler.
  runtime->RunFrame(1.5f);
  EXPECT_EQ(seen, std::vector<std::string>{"Hit"});
  // Going on would have offered "Swing" to a destroyed object and warned of no receiver.
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 0);
}

// ---- Names that are not there -----------------------------------------------------------

TEST_F(AnimatorTest, UnknownNamesChangeNothingAndWarnOncePerAnimatorAndName) {
  rt::Animator& anim = Animated();
  anim.SetBool("IsDead", true);  // names are case-sensitive
  anim.SetBool("IsDead", true);
  EXPECT_FALSE(anim.GetBool("IsDead"));
  anim.SetTrigger("Attack");
  // The name exists but with another type, so this gets a different message from an unknown name
  // and leaves the bool false.
  anim.SetFloat("isDead", 1.0f);  // a bool, not a float
  anim.Play("Run");
  Frames(5);
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_FALSE(anim.GetBool("isDead"));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Animator: parameter 'IsDead' does not exist"), 1);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Animator: parameter 'Attack' does not exist"), 1);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Animator: parameter 'isDead' is not a float"), 1);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Animator: state 'Run' does not exist"), 1);

  // Warnings are remembered per animator, so a second one with the same mistake raises the count
  // from 1 to 2.
  Animated("other").SetBool("IsDead", true);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Animator: parameter 'IsDead' does not exist"), 2);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsSkippedWithOneWarning) {
  rt::GameObject& o = Object("archer");
  auto& anim = o.AddComponent<rt::Animator>(Soldier());  // no behaviour listens
  anim.SetFloat("speed", 1.0f);
  // 1.2 s of walking passes each of the two events three times, yet each is warned of once.
  Seconds(1.2f);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Animation event 'Step' has no receiver on 'archer'"), 1);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Animation event 'LoopStart' has no receiver on 'archer'"), 1);
}

// ---- Clips ------------------------------------------------------------------------------

TEST_F(AnimatorTest, ClipLengthsByName) {
  rt::Animator& anim = Animated();
  EXPECT_EQ(anim.GetClipLength("Attack"), 1.0f);
  EXPECT_FLOAT_EQ(anim.GetClipLength("Walk"), 0.5f);  // five sprites at 10 per second
  // Clip names are case-sensitive too. An unknown one yields 0, and asking twice logs one warning.
  EXPECT_EQ(anim.GetClipLength("die"), 0.0f);
  EXPECT_EQ(anim.GetClipLength("die"), 0.0f);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Animator: clip 'die' does not exist"), 1);
  ASSERT_EQ(anim.clips().size(), 4u);
  EXPECT_EQ(anim.clips()[3].name, "Die");

  rt::Animator& bare = Object("bare").AddComponent<rt::Animator>();
  EXPECT_FALSE(bare.isInitialized());
  EXPECT_EQ(bare.GetClipLength("Attack"), 0.0f);
  // An animator added without a controller stays uninitialized and has no clips; setting one on an
  // active object initializes it at once, with no frame in between.
  bare.SetController(Soldier());
  EXPECT_TRUE(bare.isInitialized());
  EXPECT_EQ(bare.GetClipLength("Attack"), 1.0f);
}

TEST_F(AnimatorTest, SpriteFollowsTheClipTime) {
  rt::Animator& anim = Animated();
  anim.SetFloat("speed", 1.0f);
  runtime->RunFrame(0.25f);
  // 0.25 s x 10 sprites per second = 2.5, so sprite 2 shows; at 0.45 s it is 4.5, so sprite 4.
  EXPECT_EQ(anim.currentSpriteName(), "walk_2");
  runtime->RunFrame(0.2f);
  EXPECT_EQ(anim.currentSpriteName(), "walk_4");
}

TEST_F(AnimatorTest, BadControllerRecordsAreLeftOutWithAnError) {
  rt::AnimatorController c("broken");
  EXPECT_TRUE(c.AddClip({.name = "Idle", .length = 1.0f}));
  EXPECT_TRUE(c.AddBool("flag"));
  EXPECT_TRUE(c.AddState({.name = "Idle", .clip = "Idle"}));
  // Wrapped in functions so that each call runs inside the loop, between two readings of the error
  // count. The cases are a duplicate clip, a zero length, a parameter name taken by another type,
  // a missing clip, a missing target state, a transition with neither condition nor clip end, a
  // numeric comparison on a bool, and an unknown default state.
  const std::vector<std::function<bool()>> bad = {
      [&] { return c.AddClip({.name = "Idle", .length = 1.0f}); },
      [&] { return c.AddClip({.name = "Zero", .length = 0.0f}); },
      [&] { return c.AddFloat("flag"); },
      [&] { return c.AddState({.name = "Run", .clip = "Run"}); },
      [&] { return c.AddTransition({.from = "Idle", .to = "Run", .atClipEnd = true}); },
      [&] { return c.AddTransition({.from = "Idle", .to = "Idle"}); },
      [&] {
        return c.AddTransition({.from = "Idle", .to = "Idle", .conditions = {AnimatorCondition::Greater("flag", 0)}});
      },
      [&] { return c.SetDefaultState("Run"); },
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    const int errors = rt::Log::Count(rt::LogLevel::Error);
    EXPECT_FALSE(bad[i]());
    EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), errors + 1);
  }
  // What was added before the bad records is still there, and none of the rejected ones left a
  // partial entry.
  EXPECT_EQ(c.states().size(), 1u);
  EXPECT_TRUE(c.transitions().empty());
}

}  // namespace
