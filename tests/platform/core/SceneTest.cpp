#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HookRecorder.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/RuntimeFixture.h"

namespace {

using core_tests::HookRecorder;
using Lines = std::vector<std::string>;

rt::Routine CountFrames(int* n) {
  for (;;) {
    co_await rt::NextFrame{};
    ++*n;
  }
}

class SceneTest : public testing_support::RuntimeFixture {
 protected:
  SceneTest() {
    // "Menu" makes a survivor once; every build of a scene adds one object named after it.
    runtime->RegisterScene("Menu", [this](rt::Runtime& r) {
      r.CreateObject("menu").AddComponent<HookRecorder>(log, "menu");
      if (!r.FindObject("music")) {
        rt::GameObject& music = r.CreateObject("music");
        music.AddComponent<HookRecorder>(log, "music");
        r.CreateObject("track", &music.transform());
        r.DontDestroyOnLoad(music);
      }
    });
    runtime->RegisterScene(
        "Playing", [this](rt::Runtime& r) { r.CreateObject("playing").AddComponent<HookRecorder>(log, "playing"); });
  }

  // The runtime goes first: its last hooks still write to the log.
  ~SceneTest() override { runtime.reset(); }

  // Names of the live objects, in creation order.
  Lines Names() const {
    Lines out;
    for (const auto& o : runtime->objects())
      if (o->IsAlive()) out.push_back(o->name);
    return out;
  }

  Lines log;
};

TEST_F(SceneTest, LoadKeepsOnlySurvivorsAndBuildsTheNewScene) {
  runtime->LoadScene("Menu");
  Object("stray");
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 0);
  Frames(1);
  log.clear();

  runtime->LoadScene(1);
  EXPECT_EQ(Names(), (Lines{"music", "track", "playing"}));
  EXPECT_EQ(log, (Lines{"menu.OnDisable", "menu.OnDestroy", "playing.OnCreate", "playing.OnEnable"}));
  EXPECT_EQ(runtime->activeScene().name, "Playing");
  EXPECT_EQ(runtime->activeScene().buildIndex, 1);

  // Reloading builds the active scene again from scratch.
  rt::Handle<rt::GameObject> first(runtime->FindObject("playing"));
  runtime->LoadScene(runtime->activeScene().name);
  EXPECT_FALSE(first.Exists());
  EXPECT_EQ(Names(), (Lines{"music", "track", "playing"}));
  runtime->LoadScene("Menu");
  EXPECT_EQ(Names(), (Lines{"music", "track", "menu"}));
}

// Notes, in its after-every-frame hook, what the scene looks like.
class SceneWatcher : public rt::Behaviour {
 public:
  Lines seen;
  void LateUpdate() override {
    rt::Runtime& r = gameObject().runtime();
    seen.push_back(r.activeScene().name + (r.FindObject("menu") ? " with menu" : " without menu"));
  }
};

TEST_F(SceneTest, LoadRequestedInAFrameHappensAtItsEnd) {
  runtime->LoadScene("Menu");
  auto& watcher = runtime->FindObject("music")->AddComponent<SceneWatcher>();
  auto& menu = *runtime->FindObject("menu")->GetComponent<HookRecorder>();
  menu.CallLater("load", 0.0f, [] { rt::SceneManager::LoadScene("Playing"); });
  Frames(1);
  EXPECT_EQ(watcher.seen, Lines{"Menu with menu"});
  EXPECT_EQ(Names(), (Lines{"music", "track", "playing"}));
  EXPECT_EQ(runtime->activeScene().name, "Playing");
}

TEST_F(SceneTest, AsyncLoadRisesToOneThenReplacesTheScene) {
  runtime->LoadScene("Menu");
  runtime->SetAsyncLoadFrames(4);
  rt::Time::SetTimeScale(0.0f);  // a paused game still loads
  std::shared_ptr<rt::AsyncOperation> op = rt::SceneManager::LoadSceneAsync("Playing");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->progress, 0.0f);
  EXPECT_FALSE(op->isDone);

  struct Seen {
    float progress;
    bool done;
    std::string scene;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    seen.push_back({op->progress, op->isDone, runtime->FindObject("menu") ? "menu" : Names().back()});
  }
  const std::vector<Seen> expected = {{0.25f, false, "menu"},
                                      {0.5f, false, "menu"},
                                      {0.75f, false, "menu"},
                                      {1.0f, true, "playing"},
                                      {1.0f, true, "playing"}};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(seen[i].progress, expected[i].progress);
    EXPECT_EQ(seen[i].done, expected[i].done);
    EXPECT_EQ(seen[i].scene, expected[i].scene);
  }
  EXPECT_EQ(runtime->activeScene().name, "Playing");
  EXPECT_EQ(Names(), (Lines{"music", "track", "playing"}));
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndChangesNothing) {
  runtime->LoadScene("Menu");
  const Lines before = Names();
  runtime->LoadScene("Nowhere");
  runtime->LoadScene(7);
  EXPECT_EQ(runtime->LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(runtime->LoadSceneAsync(-1), nullptr);
  Frames(2);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it is not registered"), 2);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 4);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(runtime->activeScene().name, "Menu");
}

// Loads another scene from its creation hook, like a boot screen that moves straight on.
class LoadsOnCreate : public rt::Behaviour {
 public:
  explicit LoadsOnCreate(std::string next) : next_(std::move(next)) {}
  void OnCreate() override { rt::SceneManager::LoadScene(next_); }

 private:
  std::string next_;
};

// Regression: a load asked for by a hook outside a frame used to rebuild the scene while the
// runtime was still walking the hooks of the objects it had just released.
TEST_F(SceneTest, LoadFromAHookOutsideAFrameWaitsForTheEndOfTheNextFrame) {
  runtime->RegisterScene("Boot", [this](rt::Runtime& r) {
    rt::GameObject& boot = r.CreateObject("boot");
    boot.AddComponent<LoadsOnCreate>("Menu");
    boot.AddComponent<HookRecorder>(log, "boot");
  });
  runtime->LoadScene("Boot");
  EXPECT_EQ(runtime->activeScene().name, "Boot");
  EXPECT_EQ(Names(), Lines{"boot"});
  Frames(1);
  EXPECT_EQ(runtime->activeScene().name, "Menu");
  EXPECT_EQ(Names(), (Lines{"menu", "music", "track"}));
  ASSERT_GE(log.size(), 7u);
  EXPECT_EQ(Lines(log.begin(), log.begin() + 7), (Lines{"boot.OnCreate", "boot.OnEnable", "boot.Start", "boot.Update",
                                                        "boot.LateUpdate", "boot.OnDisable", "boot.OnDestroy"}));
}

// Regression: a builder that deactivated an object that already existed skipped its
// deactivation hooks, and its routines went on.
TEST_F(SceneTest, BuilderMayDeactivateAnObjectThatAlreadyExists) {
  runtime->LoadScene("Menu");
  rt::GameObject& music = *runtime->FindObject("music");
  auto& recorder = *music.GetComponent<HookRecorder>();
  int frames = 0;
  recorder.StartRoutine(CountFrames(&frames));
  runtime->RegisterScene("Quiet", [&](rt::Runtime&) { music.SetActive(false); });
  log.clear();
  runtime->LoadScene("Quiet");
  EXPECT_EQ(log, (Lines{"menu.OnDisable", "menu.OnDestroy", "music.OnDisable"}));
  Frames(2);
  EXPECT_EQ(frames, 0);
  log.clear();
  music.SetActive(true);
  EXPECT_EQ(log, Lines{"music.OnEnable"});
}

// Regression: a load outside a frame released objects whose routines the scheduler still
// looked at in the next frame.
TEST_F(SceneTest, RoutinesOfReleasedObjectsEndAndSurvivorsKeepTheirs) {
  runtime->LoadScene("Menu");
  int menuFrames = 0, musicFrames = 0;
  runtime->FindObject("menu")->GetComponent<HookRecorder>()->StartRoutine(CountFrames(&menuFrames));
  runtime->FindObject("music")->GetComponent<HookRecorder>()->StartRoutine(CountFrames(&musicFrames));
  Frames(2);
  runtime->LoadScene("Playing");
  Frames(2);
  EXPECT_EQ(menuFrames, 2);
  EXPECT_EQ(musicFrames, 4);
}

}  // namespace
