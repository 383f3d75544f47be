// The order of one frame, pinned whole: every step of Runtime::RunFrame leaves a line in one
// log, from a recording behaviour, a recording handler or an effect only that step has.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/OffscreenWindow.h"
#include "support/RuntimeFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Logs the hooks of the frame loop, and from its start hook sets going what later steps
// report: the routines waiting inside this frame and a delayed call.
class Recorder : public rt::Behaviour {
 public:
  Lines* log = nullptr;
  rt::AudioSource* sound = nullptr;
  bool loadSceneInLateUpdate = false;
  rt::GameObject* destroyInUpdate = nullptr;

  void Start() override {
    Note("Start");
    StartRoutine(After(rt::WaitFixedStep{}, "fixed-step routine"));
    StartRoutine(After(rt::WaitEndOfFrame{}, "end-of-frame routine"));
    CallLater("call", 0.0f, [this] { Note("delayed call"); });
  }
  /// Before the frame: a routine that waits for the next frame.
  void WaitForTheFrame() { StartRoutine(After(rt::NextFrame{}, "routine")); }
  void FixedUpdate() override {
    Note("FixedUpdate");
    // Applied by the physics step: the trigger enter below proves that step came between.
    GetComponent<rt::Rigidbody2D>()->MovePosition({0.0f, 0.0f});
  }
  void OnTriggerEnter(rt::Collider2D&) override { Note("OnTriggerEnter"); }
  void Update() override {
    Note("Update");
    rt::Destroy(*destroyInUpdate);
  }
  void LateUpdate() override {
    Note(sound->time() == 0.0f ? "LateUpdate, sound not advanced" : "LateUpdate, sound advanced");
    if (loadSceneInLateUpdate) rt::Runtime::Current().LoadScene("Next");
  }

 private:
  template <class Wait>
  rt::Routine After(Wait wait, std::string what) {
    co_await wait;
    Note(what);
  }
  void Note(const std::string& what) { log->push_back(what); }
};

class LastWords : public rt::Component {
 public:
  Lines* log = nullptr;
  void OnDestroy() override { log->push_back("released"); }
};

class FrameOrderTest : public testing_support::RuntimeFixture {
 protected:
  ~FrameOrderTest() override { runtime.reset(); }

  // A button covering the lower-left 200 x 200 pixels.
  void MakeButton() {
    auto& canvas = Object("canvas").AddComponent<rt::Canvas>();
    auto& rect = runtime->CreateObject("button", &canvas.transform()).AddComponent<rt::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {200, 200};
    rect.gameObject().AddComponent<rt::Image>();
    rect.gameObject().AddComponent<rt::Button>().onClick.AddListener([this] { log.push_back("click"); });
  }

  // An animator whose clip calls "Tick" at its start.
  static std::shared_ptr<const rt::AnimatorController> Ticking() {
    auto c = std::make_shared<rt::AnimatorController>("ticking");
    c->AddClip({.name = "Tick", .length = 1.0f, .looping = true, .events = {{.time = 0.0f, .operation = "Tick"}}});
    c->AddState({.name = "Tick", .clip = "Tick"});
    return c;
  }

  Lines log;
};

TEST_F(FrameOrderTest, EveryStepOfAFrameRunsInItsPlace) {
  testing_support::OffscreenWindow window(*runtime);
  ASSERT_TRUE(window.ok()) << "no window could be opened with driver " << SDL_getenv("SDL_VIDEODRIVER");
  runtime->RegisterScene("Next", [this](rt::Runtime&) { log.push_back("scene load"); });

  MakeButton();
  Object("zone").AddComponent<rt::BoxCollider2D>().isTrigger = true;

  rt::GameObject& a = Object("a");
  a.transform().SetPosition({10.0f, 0.0f, 0.0f});  // outside the zone until the fixed step
  a.AddComponent<rt::BoxCollider2D>();
  a.AddComponent<rt::Rigidbody2D>().SetBodyType(rt::RigidbodyType2D::Kinematic);
  auto& sound = a.AddComponent<rt::AudioSource>();
  sound.clip = std::make_shared<rt::AudioClip>("hum", 5.0f);
  auto& recorder = a.AddComponent<Recorder>();
  recorder.log = &log;
  recorder.sound = &sound;
  recorder.loadSceneInLateUpdate = true;
  recorder.SetEventHandler("Tick", [this] { log.push_back("animation event"); });
  recorder.WaitForTheFrame();
  sound.Play();  // before the frame, so the frame's audio step advances it
  a.AddComponent<rt::Animator>(Ticking());

  rt::GameObject& doomed = Object("doomed");
  doomed.AddComponent<LastWords>().log = &log;
  recorder.destroyInUpdate = &doomed;

  runtime->renderer().AddLayer([this, &sound](SDL_Renderer*, rt::TextureCache&) {
    log.push_back(sound.time() > 0.0f ? "draw, sound advanced" : "draw, sound not advanced");
  });
  rt::MainThreadQueue::Post([this] {
    log.push_back(rt::Input::GetMouseButtonDown(0) ? "posted call, input read" : "posted call, input not read");
  });
  input.PointerDown({100.0f, 100.0f});  // a quick tap: press and release in one frame
  input.PointerUp({100.0f, 100.0f});

  runtime->RunFrame(0.025f);  // exactly one fixed step of 0.02 s is owed

  EXPECT_EQ(log, (Lines{
                     "posted call, input not read",     // 1. posted calls
                     "click",                           // 2-3. input, then interface routing
                     "Start",                           // 4. start hooks
                     "FixedUpdate",                     // 5. fixed step: hooks,
                     "OnTriggerEnter",                  //    physics step, triggers,
                     "fixed-step routine",              //    routines waiting on the step
                     "Update",                          // 6. every-frame hooks
                     "routine",                         // 7. routines,
                     "delayed call",                    //    then delayed calls
                     "animation event",                 // 8. animation
                     "LateUpdate, sound not advanced",  // 9. after-frame hooks
                     "draw, sound advanced",            // 10-11. audio, then drawing
                     "end-of-frame routine",            // 12. end-of-frame routines
                     "released",                        // 13. releases
                     "scene load",                      // 14. scene loads
                 }));
}

// Runs `act` once, from its first every-frame hook.
class OnFirstUpdate : public rt::Component {
 public:
  std::function<void()> act;
  void Update() override {
    if (act) std::exchange(act, nullptr)();
  }
};

// An object made by an every-frame hook, with an animator whose clip calls an operation at
// its very start: the operation never reaches the object's behaviours before their start
// hooks; the animator plays from the frame it starts in.
TEST_F(FrameOrderTest, AnAnimatorMadeInAFrameCallsNothingBeforeItsObjectStarts) {
  class Listener : public rt::Behaviour {
   public:
    Lines* log = nullptr;
    void Start() override { log->push_back("Start"); }
  };
  Object("spawner").AddComponent<OnFirstUpdate>().act = [this] {
    rt::GameObject& made = Object("made");
    auto& listener = made.AddComponent<Listener>();
    listener.log = &log;
    listener.SetEventHandler("Tick", [this] { log.push_back("animation event"); });
    made.AddComponent<rt::Animator>(Ticking());
  };
  Frames(3);
  EXPECT_EQ(log, (Lines{"Start", "animation event"}));
}

// ---- No hook before the start hook --------------------------------------------------------

// Logs the hooks a component made in the middle of a frame can be reached by.
class Latecomer : public rt::Component {
 public:
  Lines* log = nullptr;
  void Start() override { log->push_back("Start"); }
  void FixedUpdate() override { log->push_back("FixedUpdate"); }
  void Update() override { log->push_back("Update"); }
  void OnTriggerEnter(rt::Collider2D&) override { log->push_back("OnTriggerEnter"); }
  void OnTriggerStay(rt::Collider2D&) override { log->push_back("OnTriggerStay"); }
};

// Runs `act` once, from the first fixed hook or the first trigger enter it gets.
class Once : public rt::Component {
 public:
  std::function<void()> act;
  bool inFixedUpdate = true;
  void FixedUpdate() override {
    if (inFixedUpdate) Fire();
  }
  void OnTriggerEnter(rt::Collider2D&) override {
    if (!inFixedUpdate) Fire();
  }

 private:
  void Fire() {
    if (act) std::exchange(act, nullptr)();
  }
};

struct LatecomerCase {
  const char* name;
  bool madeByATriggerCallback;  // else by a fixed hook
  Lines expected;               // over one frame of two fixed steps
};

void PrintTo(const LatecomerCase& c, std::ostream* os) { *os << c.name; }

class LatecomerTest : public FrameOrderTest, public ::testing::WithParamInterface<LatecomerCase> {};

TEST_P(LatecomerTest, AComponentMadeInAFixedStepStartsBeforeItHearsATrigger) {
  const LatecomerCase& c = GetParam();
  for (const char* zone : {"zone 1", "zone 2"}) Object(zone).AddComponent<rt::BoxCollider2D>().isTrigger = true;
  rt::GameObject& host = Object("host");  // in both zones
  auto& once = host.AddComponent<Once>();
  once.inFixedUpdate = !c.madeByATriggerCallback;
  once.act = [this, &c, &host] {
    if (c.madeByATriggerCallback) {
      // The host hears its second enter and both stays later in this same pass.
      host.AddComponent<Latecomer>().log = &log;
    } else {
      rt::GameObject& made = Object("made");  // in both zones, from the next physics step
      made.AddComponent<rt::BoxCollider2D>();
      made.AddComponent<Latecomer>().log = &log;
    }
  };
  if (c.madeByATriggerCallback) host.AddComponent<rt::BoxCollider2D>();

  runtime->RunFrame(0.045f);  // two fixed steps
  EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FrameOrder, LatecomerTest,
    ::testing::Values(
        // Made before the step's physics; in one zone's reach as the step ends.
        LatecomerCase{"MadeByAFixedHook",
                      false,
                      {"Start", "OnTriggerEnter", "OnTriggerEnter", "OnTriggerStay", "OnTriggerStay", "FixedUpdate",
                       "OnTriggerStay", "OnTriggerStay", "Update"}},
        // Added while the step's callbacks are sent: it hears none of that pass.
        LatecomerCase{"AddedByATriggerCallback",
                      true,
                      {"Start", "FixedUpdate", "OnTriggerStay", "OnTriggerStay", "Update"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
