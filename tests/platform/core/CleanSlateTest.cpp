// A runtime starts from a clean slate: what one run leaves in process-wide state never
// reaches the next run, so tests cannot leak into each other.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

namespace {

// One kind of process-wide state: dirty changes it while the first runtime is alive, and clean
// reads it back once that runtime is gone and another has been built. No frame runs before clean,
// so it sees what construction left behind.
struct Leftover {
  const char* what;
  std::function<void(rt::Runtime&, rt::ScriptedInput&)> dirty;  // during the first run
  std::function<bool()> clean;                                  // in the next run
};

// Stands in for a new process by resetting the generator. The reset rewinds the shared stream, so
// a caller must take the value it wants to compare before calling this.
float FirstDrawOfAFreshProcess() {
  rt::Random::Reset();
  return rt::Random::value();
}

const std::vector<Leftover>& Leftovers() {
  static const std::vector<Leftover> cases = {
      {"time",
       [](rt::Runtime& r, rt::ScriptedInput&) {
         // The scale alone would leave the clocks at zero; the frames are what move time, frame
         // count and fixed time.
         rt::Time::SetTimeScale(2.0f);
         r.RunFrames(10);
       },
       [] {
         return rt::Time::time() == 0.0f && rt::Time::frameCount() == 0 && rt::Time::timeScale() == 1.0f &&
                rt::Time::fixedTime() == 0.0f;
       }},
      {"input",
       [](rt::Runtime& r, rt::ScriptedInput& in) {
         // Neither press is released, so key and button are still held when the runtime goes. The
         // frame is needed to hand the queued events to Input.
         in.PressKey(rt::Key::Space);
         in.PointerDown({40.0f, 50.0f});
         r.RunFrames(1);
       },
       [] { return !rt::Input::GetKey(rt::Key::Space) && !rt::Input::GetMouseButton(0); }},
      {"layers", [](rt::Runtime&, rt::ScriptedInput&) { rt::Layers::Define(20, "Temporary"); },
       [] { return rt::Layers::NameToLayer("Temporary") == -1 && rt::Layers::NameToLayer("UI") == 5; }},
      {"sprite cache", [](rt::Runtime&, rt::ScriptedInput&) { rt::SpriteLibrary::Get("no such sprite"); },
       [] {
         // A missing sprite is remembered (and warned about) once per cache.
         rt::Log::Clear();
         // Had the earlier cache survived, this name would already be remembered and the count
         // would be 0. Clearing the log first keeps the first run's warning out of the count.
         rt::SpriteLibrary::Get("no such sprite");
         return rt::Log::Count(rt::LogLevel::Warning) == 1;
       }},
      {"save store", [](rt::Runtime&, rt::ScriptedInput&) { rt::Store::Current().SetInt("left over", 7); },
       [] { return !rt::Store::Current().HasKey("left over"); }},
      {"random stream", [](rt::Runtime&, rt::ScriptedInput&) { rt::Random::value(); },
       [] {
         // Drawn into a local first, because the helper resets the stream; within one expression
         // the order of the two draws would not be fixed.
         const float first = rt::Random::value();
         return first == FirstDrawOfAFreshProcess();
       }},
      {"application and screen",
       [](rt::Runtime&, rt::ScriptedInput&) {
         rt::Application::Quit();
         rt::Screen::SetResolution(640, 480);
       },
       [] { return !rt::Application::IsQuitRequested() && rt::Screen::width() == 1280; }},
      {"debug overlay",
       [](rt::Runtime&, rt::ScriptedInput&) {
         rt::DebugOverlay::Text({0, 0}, "left over");
       },
       [] { return rt::DebugOverlay::lines().empty(); }},
  };
  return cases;
}

TEST(CleanSlate, NothingOfARunReachesTheNextRun) {
  // EXPECT_TRUE lets the loop go on after a failure, so the echo is switched back on at the end
  // either way.
  rt::Log::SetEcho(false);
  for (const Leftover& c : Leftovers()) {
    SCOPED_TRACE(c.what);
    {
      rt::Runtime first;
      rt::ScriptedInput input;
      first.SetInputSource(&input);
      c.dirty(first, input);
    }
    // Built only after the inner block has destroyed the first runtime and its input source.
    rt::Runtime next;
    EXPECT_TRUE(c.clean());
  }
  rt::Log::SetEcho(true);
}

// The program's own store (the save file) is what the game must keep using; a runtime
// only brings a store of its own when none was given.
TEST(CleanSlate, AStoreMadeCurrentBeforeTheRuntimeStaysCurrent) {
  // Declared before the runtimes so that it outlives both of them.
  rt::MemoryStore save;
  rt::Store::SetCurrent(&save);
  {
    rt::Runtime run;
    EXPECT_EQ(&rt::Store::Current(), &save);
    rt::Store::Current().SetInt("progress", 3);
  }
  EXPECT_EQ(&rt::Store::Current(), &save);
  EXPECT_EQ(save.GetInt("progress"), 3);
  // With no store given any more, the next runtime has to bring its own.
  rt::Store::SetCurrent(nullptr);

  rt::Runtime run;
  EXPECT_NE(&rt::Store::Current(), &save);
  rt::Store& own = rt::Store::Current();
  own.SetInt("progress", 4);
  // Writing 4 through the runtime's store leaves the 3 here, so the two differ in content and not
  // just in address.
  EXPECT_EQ(save.GetInt("progress"), 3);
}

}  // namespace
