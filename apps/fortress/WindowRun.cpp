#include "fortress/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "autoplay/AutoPlayer.h"
#include "content/GameContent.h"
#include "content/SoundBank.h"
#include "fortress/FramePacer.h"
#include "fortress/RecordedRun.h"
#include "fortress/SaveClaim.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioDeviceOpener.h"
#include "platform/core/Application.h"
#include "platform/core/BuildPlatform.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/input/InputRecording.h"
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
constexpr double kMaxFrameSeconds = rt::InputRecording::kMaxFrameSeconds;
constexpr int kDefaultFrameRate = 60;
// How long a screen at rest sleeps at most between two frames: a little under the longest
// time step, so no game time is lost to the cap.
constexpr double kRestSeconds = kMaxFrameSeconds * 0.9;
}  // namespace

int WindowRun::Run(std::ostream& out) {
  RecordedRun recorded(options_);
  if (!recorded.error().empty()) {
    out << "fortress: " << recorded.error() << '\n';
    return 2;
  }
  options_ = recorded.options();
  // A replay plays on the recorded values only and leaves the save alone.
  // The save's lock is taken before the store opens it and let go after the store is closed.
  std::unique_ptr<rt::SaveLock> lock;
  std::unique_ptr<rt::Store> store;
  if (!recorded.replaying()) {
    std::optional<std::string> dataDir;
    if (!options_.dataDir.empty()) dataDir = options_.dataDir;
    const std::string savePath = rt::SaveLocation::SaveFilePath(dataDir);
    // A scripted run (a screenshot, a set number of frames) has nobody to close a message box.
    bool taken = false;
    lock = SaveClaim::Take(savePath, /*askPerson=*/options_.screenshot.empty() && !options_.framesGiven, &taken);
    if (!taken) return SaveClaim::kTakenExitCode;
    // The store's writer makes the open's backup: the window need not wait for its disk syncs.
    store = rt::SqliteStore::OpenOrMemory(savePath);
  }
  rt::Store::SetCurrent(recorded.Store(store.get()));
  probe_.Mark(StartupProbe::Step::StoreOpened);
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
    if (!options_.trace.empty() && !rt::Trace::Open(options_.trace)) {
      out << "fortress: --trace " << rt::Trace::Error() << '\n';
      rt::Store::SetCurrent(nullptr);
      return 2;
    }
    content::GameContent::SetLevelsPath(options_.levels);
    rt::Window::Options windowOptions;
    windowOptions.title = "Fortress";
    windowOptions.width = options_.windowWidth;
    windowOptions.height = options_.windowHeight;
    windowOptions.icon = rt::Assets::Read(rt::SpriteLibrary::AssetPath("icon")).value_or("");
    windowOptions.done = [this](rt::Window::Options::Part part) {
      using Part = rt::Window::Options::Part;
      probe_.Mark(part == Part::Video    ? StartupProbe::Step::VideoStarted
                  : part == Part::Window ? StartupProbe::Step::WindowOpened
                                         : StartupProbe::Step::RendererMade);
    };
    std::unique_ptr<rt::Window> window = rt::Window::Open(windowOptions);
    if (!window) {
      out << "fortress: no window could be opened (is there a display? try --headless)\n";
      rt::Store::SetCurrent(nullptr);
      return 1;
    }
    auto& renderer = runtime.System<rt::SdlRenderer>();
    renderer.SetTarget(window->sdlRenderer());
    // Once a second a `draw` line with what the frame asked of the renderer; not in a recorded
    // or replayed run, whose trace must be the same whether it was drawn or not.
    if (options_.record.empty() && !recorded.replaying()) renderer.TraceStatsEvery(60);
    // No frame waits for a synthesised sound: the audio's worker makes them (what the game
    // does with a sound does not depend on when its samples arrive, so a replay is the same).
    // Without threads they are all made before the first frame, behind the page's loading bar.
    runtime.System<rt::AudioSystem>().SetRenderOffThread(rt::kBuildHasThreads);
    // The built-in player passes the window's events on and adds its own presses; in the
    // window it plays on from level to level.
    std::unique_ptr<autoplay::AutoPlayer> player;
    if (options_.autoplay) {
      player = std::make_unique<autoplay::AutoPlayer>(window.get(), /*playOn=*/true, options_.autoplaySkill,
                                                      options_.seed);
      player->LimitArchers(options_.autoplayArchers);
      // Nobody reads its log in the window, and a run through the levels would grow it for hours.
      player->KeepLog(false);
    }
    runtime.SetInputSource(
        recorded.Input(player ? static_cast<rt::InputSource*>(player.get()) : window.get(), window.get()));

    if (!content::GameContent::Register(runtime)) {
      out << "fortress: the game data is bad (see the error above); not starting\n";
      exitCode = 1;
    } else {
      probe_.Mark(StartupProbe::Step::ContentRegistered);
      if (!content::GameContent::Start(runtime, options_.level)) {
        out << "fortress: no such level (see the error above); not starting\n";
        exitCode = 1;
      }
      probe_.Mark(StartupProbe::Step::SceneBuilt);
      if constexpr (!rt::kBuildHasThreads) content::SoundBank::RenderAhead(runtime);
    }

    const bool screenshot = !options_.screenshot.empty();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    // The audio device, opened once the first frame is shown: finding and opening one can take
    // a tenth of a second (longer where there is none to find), so it is looked for off the game
    // thread and set when found; music set going meanwhile starts with the device. The start's
    // steps are reported then, the audio's last (or at the end of a run shorter than that).
    std::unique_ptr<rt::AudioDeviceOpener> audioOpener;
    auto useAudioDevice = [&] {
      runtime.System<rt::AudioSystem>().SetBackend(audioOpener->Take());
      audioOpener.reset();
      probe_.Mark(StartupProbe::Step::AudioOpened);
      // A recorded or replayed run keeps its trace free of measured times, so the replay's
      // trace is the recording's line for line.
      probe_.Report(/*trace=*/options_.record.empty() && !recorded.replaying());
    };
    // FORTRESS_FRAME_REPORT: how many frames ran and how many were drawn and presented, on
    // stderr once a second and at the end (what the screen cost benchmark reads).
    const bool reportFrames = std::getenv("FORTRESS_FRAME_REPORT") != nullptr;
    auto lastReport = last;
    auto reportFrameCounts = [&] {
      std::cerr << "frames: " << frame << " run, " << renderer.framesPresented() << " presented" << std::endl;
    };
    // And at the end, the longest time between two passes while the screen moved (a pass after
    // one that rested waits for input on purpose), from the third frame on (the first ones
    // build the scene): a frame held by anything (the disk, a lock) shows there.
    double longestGapMs = 0.0;
    int longestGapFrame = 0;
    int gapsOver50Ms = 0;
    bool restedBefore = false;
    // A pass of the loop runs one frame, or two in a level with the battery saver (FramePacer):
    // the loop then wakes and draws 30 times a second, each frame of the game as long as at 60.
    FramePacer pacer(runtime);
    while (exitCode == 0 && !rt::Application::IsQuitRequested() && !recorded.Over(frame)) {
      auto now = Clock::now();
      const int fps = rt::Application::targetFrameRate() > 0 ? rt::Application::targetFrameRate() : kDefaultFrameRate;
      const int count = pacer.FramesPerPass(fps);
      const double elapsed = std::chrono::duration<double>(now - last).count();
      last = now;
      if (reportFrames && frame >= 2 && !restedBefore) {
        if (elapsed * 1e3 > 50.0) ++gapsOver50Ms;
        if (elapsed * 1e3 > longestGapMs) {
          longestGapMs = elapsed * 1e3;
          longestGapFrame = frame + 1;
        }
      }
      if (window->TakeExposed()) renderer.RequestRedraw();
      if (reportFrames && now - lastReport >= std::chrono::seconds(1)) {
        reportFrameCounts();
        lastReport = now;
      }
      // The frames of a pass share the time since the last pass.
      const bool more = pacer.RunPass(fps, elapsed, kMaxFrameSeconds, [&](float dt) {
        ++frame;
        if (screenshot && frame == (options_.framesGiven ? std::max(1, options_.frames) : 1))
          renderer.RequestScreenshot(options_.screenshot);
        // A replay steps as its recording did: by the recorded time steps of a window run, by
        // the fixed step of a headless one.
        runtime.RunFrame(recorded.FrameTime(
            recorded.replaying() ? runtime.headlessFrameTime() : dt, /*window=*/true));
        if (frame == 1) {
          probe_.Mark(StartupProbe::Step::FirstFrameDrawn);
          audioOpener = std::make_unique<rt::AudioDeviceOpener>();
          // Once the first frame is shown, so on a single core the worker does not slow it: the
          // splash stays far longer than the menu's music takes (about 10 ms), and a level
          // started from the command line shows its start panel for a second.
          if constexpr (rt::kBuildHasThreads) content::SoundBank::RenderAhead(runtime);
        }
        if (audioOpener && audioOpener->done()) useAudioDevice();
        if (screenshot && (renderer.screenshotDone() || renderer.screenshotFailed())) {
          exitCode = renderer.screenshotDone() ? 0 : 1;
          out << (renderer.screenshotDone() ? "screenshot saved: " : "screenshot failed: ") << options_.screenshot
              << '\n';
          return false;
        }
        if (!screenshot && !recorded.replaying() && options_.framesGiven && frame >= options_.frames) return false;
        // Output that cannot be written ends the run: going on would only lose more of it.
        if (!rt::Trace::Error().empty() || !recorded.OutputError().empty()) return false;
        return !rt::Application::IsQuitRequested() && !recorded.Over(frame);
      });
      if (!more) break;
      auto passEnd = now + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(count / static_cast<double>(fps)));
      // A frame that showed nothing new was not drawn: the screen is at rest, and the run
      // sleeps until the person's input or for the longest step a frame takes (game time
      // stays whole), then runs the next frame, which shows whatever changed meanwhile. It
      // never runs frames faster than the frame rate, however fast the input comes.
      restedBefore = renderer.lastFrameAtRest() && !recorded.replaying();
      if (restedBefore) {
        auto restEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kRestSeconds));
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(restEnd - Clock::now()).count();
        window->WaitForEvent(static_cast<int>(left));
      }
      std::this_thread::sleep_until(passEnd);
    }
    if (reportFrames) {
      reportFrameCounts();
      std::fprintf(stderr, "frame gaps: longest %.1f ms, before frame %d, while the screen moved; %d over 50 ms\n",
                   longestGapMs, longestGapFrame, gapsOver50Ms);
    }
    if (audioOpener) {
      audioOpener->Wait();
      useAudioDevice();
    }
    recorded.Finish(frame);
    rt::Trace::Emit("end");
    rt::Trace::Close();
    // A trace or a recording that could not be written whole fails the run, saying so.
    if (!rt::Trace::Error().empty()) {
      out << "fortress: --trace " << rt::Trace::Error() << "; the trace is not whole\n";
      exitCode = 1;
    }
    if (!recorded.OutputError().empty()) {
      out << "fortress: " << recorded.OutputError() << "; the recording is not whole\n";
      exitCode = 1;
    }
  }
  rt::Store::SetCurrent(nullptr);
  return exitCode;
}

}  // namespace app
