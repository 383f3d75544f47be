#include "fortress/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "content/GameContent.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/store/SaveLocation.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"

namespace app {

namespace {
// A frame that took longer (the window was dragged, the machine stalled) advances the game
// by this much only, so nothing jumps across the battlefield.
constexpr double kMaxFrameSeconds = 0.1;
constexpr int kDefaultFrameRate = 60;
}  // namespace

int WindowRun::Run(std::ostream& out) {
  std::optional<std::string> dataDir;
  if (!options_.dataDir.empty()) dataDir = options_.dataDir;
  std::unique_ptr<rt::Store> store = rt::SqliteStore::OpenOrMemory(rt::SaveLocation::SaveFilePath(dataDir));
  rt::Store::SetCurrent(store.get());
  // The stand-in ad service serves both advertising services; made before the runtime, it
  // outlives everything that talks to it.
  rt::LocalAdSettings adSettings;
  adSettings.outcome = options_.ads.value_or(rt::LocalAdSettings::Outcome::Player);
  adSettings.seed = options_.seed;
  rt::LocalAdService ads(adSettings);
  rt::AdServices::SetVideo(&ads);
  rt::AdServices::SetMobile(&ads);

  int exitCode = 0;
  {
    rt::Runtime runtime;
    rt::Random::InitState(options_.seed);
    if (!options_.trace.empty()) rt::Trace::Open(options_.trace);
    content::GameContent::SetLevelsPath(options_.levels);
    rt::Window::Options windowOptions;
    windowOptions.title = "Fortress";
    windowOptions.icon = rt::Assets::Read(rt::SpriteLibrary::AssetPath("icon")).value_or("");
    std::unique_ptr<rt::Window> window = rt::Window::Open(windowOptions);
    if (!window) {
      out << "fortress: no window could be opened (is there a display? try --headless)\n";
      rt::Store::SetCurrent(nullptr);
      return 1;
    }
    auto& renderer = runtime.System<rt::SdlRenderer>();
    renderer.SetTarget(window->sdlRenderer());
    if (auto mixer = rt::MixerAudioBackend::Create()) runtime.System<rt::AudioSystem>().SetBackend(std::move(mixer));
    runtime.SetInputSource(window.get());

    if (!content::GameContent::Register(runtime)) {
      out << "fortress: the game data is bad (see the error above); not starting\n";
      exitCode = 1;
    } else {
      content::GameContent::Start(runtime, options_.level);
    }

    const bool screenshot = !options_.screenshot.empty();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    while (exitCode == 0 && !rt::Application::IsQuitRequested()) {
      auto now = Clock::now();
      double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
      last = now;
      ++frame;
      if (screenshot && frame == std::max(1, options_.frames)) renderer.RequestScreenshot(options_.screenshot);
      runtime.RunFrame(static_cast<float>(dt));
      if (screenshot && (renderer.screenshotDone() || renderer.screenshotFailed())) {
        exitCode = renderer.screenshotDone() ? 0 : 1;
        out << (renderer.screenshotDone() ? "screenshot saved: " : "screenshot failed: ") << options_.screenshot
            << '\n';
        break;
      }
      int fps = rt::Application::targetFrameRate() > 0 ? rt::Application::targetFrameRate() : kDefaultFrameRate;
      auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(frameEnd);
    }
    rt::Trace::Emit("end");
    rt::Trace::Close();
  }
  rt::Store::SetCurrent(nullptr);
  return exitCode;
}

}  // namespace app
