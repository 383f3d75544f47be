#include "fortress/HeadlessRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "content/GameContent.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/store/SaveLocation.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"

namespace app {

int HeadlessRun::Run(std::ostream& out) {
  // The store is made before the runtime and so outlives it: components may still save while
  // their objects are destroyed with the runtime.
  std::optional<std::string> dataDir;
  if (!options_.dataDir.empty()) dataDir = options_.dataDir;
  std::unique_ptr<rt::Store> store = rt::SqliteStore::OpenOrMemory(rt::SaveLocation::SaveFilePath(dataDir));
  rt::Store::SetCurrent(store.get());

  int framesRun = 0;
  int liveObjects = 0;
  float gameSeconds = 0.0f;
  {
    rt::Runtime runtime;
    // Seeded after the runtime is made, so nothing the runtime sets up draws from the stream first.
    rt::Random::InitState(options_.seed);
    if (!options_.trace.empty()) rt::Trace::Open(options_.trace);
    content::GameContent::SetLevelsPath(options_.levels);
    // Without --level the run is of an empty scene (a check that the runtime runs); with it,
    // the level is played as in the window, without drawing.
    if (options_.level) {
      if (content::GameContent::Register(runtime)) content::GameContent::Start(runtime, options_.level);
      else options_.frames = 0;
    } else {
      runtime.RegisterScene("Empty", [](rt::Runtime&) {});
      runtime.LoadScene("Empty");
    }

    // One frame at a time, so a quit asked for by the game ends the run after its frame, as
    // the window's loop will.
    while (framesRun < options_.frames && !rt::Application::IsQuitRequested()) {
      runtime.RunFrames(1);
      ++framesRun;
    }
    gameSeconds = rt::Time::time();
    liveObjects = static_cast<int>(std::count_if(runtime.objects().begin(), runtime.objects().end(),
                                                 [](const auto& object) { return object->IsAlive(); }));
    rt::Trace::Emit("end", {{"objects", liveObjects}});
    rt::Trace::Close();
  }
  rt::Store::SetCurrent(nullptr);

  char summary[160];
  std::snprintf(summary, sizeof summary,
                "headless run: %d frames, %.2f s of game time, %d objects, %d errors, %d warnings", framesRun,
                gameSeconds, liveObjects, rt::Log::Count(rt::LogLevel::Error), rt::Log::Count(rt::LogLevel::Warning));
  out << summary << '\n';
  return 0;
}

}  // namespace app
