#include "fortress/HeadlessRun.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "autoplay/ShopPlayer.h"
#include "content/Economy.h"
#include "content/GameContent.h"
#include "content/MenuScene.h"
#include "content/SoundBank.h"
#include "fortress/FramePacer.h"
#include "fortress/LevelOutcome.h"
#include "fortress/RandomPresses.h"
#include "fortress/RecordedRun.h"
#include "fortress/SaveClaim.h"
#include "game/archers/ArrowProjectile.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/Application.h"
#include "platform/core/BuildPlatform.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/SaveLocation.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"

namespace app {

namespace {

// The calling thread's CPU time in milliseconds (0 where the platform cannot tell).
double ThreadCpuMs() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
#endif
  return 0.0;
}

// A level that has not ended by then (an enemy that can neither reach the fortress nor be
// reached) is stopped and reported as unfinished.
constexpr float kLevelTimeLimit = 1200.0f;
// After the end the victory panel counts and saves the stars (1.5 s before it shows, 0.6 s
// per star); the run goes on until they are saved.
constexpr float kAfterEnd = 4.0f;

// The shop visit's limit: a visit that has not ended by then (a shop that cannot be reached)
// is given up, with a warning.
constexpr int kShopFrames = 3600;

// An archer type of --autoplay-archers that the economy does not have, or empty. Read once
// the content is registered.
std::string UnknownArcher(const std::vector<std::string>& types) {
  for (const std::string& type : types)
    if (content::Economy::Current().FindArcher(type) == nullptr) {
      std::string known;
      for (const content::Economy::ArcherType& archer : content::Economy::Current().archers)
        known += (known.empty() ? "" : ", ") + archer.ID;
      return "--autoplay-archers: no archer type '" + type + "' in the economy (it has " + known + ")";
    }
  return {};
}

// Before the level, in a runtime of its own, the built-in player goes from the home menu to
// the shop and spends the save's coins there; its runtime is gone before the level's is
// made, so the level starts as it would have (clock, random numbers, frame count), on the
// save as the shop left it. Returns an error for the command line, or empty.
std::string VisitShop(const CommandLine& options) {
  rt::Runtime runtime;
  autoplay::ShopPlayer shopper(options.autoplayArchers);
  runtime.SetInputSource(&shopper);
  content::GameContent::SetLevelsPath(options.levels);
  if (!content::GameContent::Register(runtime)) return {};
  if (std::string unknown = UnknownArcher(options.autoplayArchers); !unknown.empty()) return unknown;
  const int coinsBefore = GlobalValue::SavedCoins();
  runtime.LoadScene(content::MenuScene::kName);
  int frames = 0;
  for (; frames < kShopFrames && !shopper.done() && !rt::Application::IsQuitRequested(); ++frames)
    runtime.RunFrame(runtime.headlessFrameTime());
  if (!shopper.reachedShop()) rt::Log::Warning("Shop visit: the built-in player could not reach the shop");
  rt::Trace::Emit("shop_visit", {{"rule", options.shop},
                                 {"bought", shopper.bought()},
                                 {"coins_before", coinsBefore},
                                 {"coins_after", GlobalValue::SavedCoins()},
                                 {"frames", frames}});
  if (std::getenv("FORTRESS_AUTOPLAY_LOG"))
    for (const std::string& line : shopper.presses()) std::fprintf(stderr, "shop %s\n", line.c_str());
  return {};
}

int Count(const rt::Runtime& runtime, bool (*counts)(const rt::GameObject&)) {
  return static_cast<int>(std::count_if(runtime.objects().begin(), runtime.objects().end(),
                                        [counts](const auto& object) { return object->IsAlive() && counts(*object); }));
}

}  // namespace

int HeadlessRun::Run(std::ostream& out) {
  RecordedRun recorded(options_);
  if (!recorded.error().empty()) {
    std::cerr << "fortress: " << recorded.error() << '\n';
    return 2;
  }
  options_ = recorded.options();
  // The store is made before the runtime and so outlives it: components may still save while
  // their objects are destroyed with the runtime. A replay plays on the recorded values only.
  // The save's lock is taken before the store opens it and let go after the store is closed.
  std::unique_ptr<rt::SaveLock> lock;
  std::unique_ptr<rt::Store> save;
  if (!recorded.replaying()) {
    std::optional<std::string> dataDir;
    if (!options_.dataDir.empty()) dataDir = options_.dataDir;
    const std::string savePath = rt::SaveLocation::SaveFilePath(dataDir);
    bool taken = false;
    lock = SaveClaim::Take(savePath, /*askPerson=*/false, &taken);
    if (!taken) return SaveClaim::kTakenExitCode;
    save = rt::SqliteStore::OpenOrMemory(savePath);
  }
  rt::Store* const levelStore = recorded.Store(save.get());
  rt::Store::SetCurrent(levelStore);
  // The stand-in ad service serves both advertising services; made before the runtime, it
  // outlives everything that talks to it. Headless, every advert runs to its end by itself
  // unless --ads says otherwise (nobody is there to close it).
  rt::LocalAdSettings adSettings;
  adSettings.outcome = options_.ads.value_or(rt::LocalAdSettings::Outcome::Finish);
  adSettings.seed = options_.seed;
  rt::LocalAdService ads(adSettings);
  rt::AdServices::SetVideo(&ads);
  rt::AdServices::SetMobile(&ads);

  const bool levelRun = options_.level.has_value();
  int exitCode = 0;
  int framesRun = 0;
  int liveObjects = 0;
  float gameSeconds = 0.0f;
  bool levelReady = false;
  LevelOutcome outcome;
  // A new runtime starts its log afresh: what was said before it (opening the save, the
  // shop visit) is counted here.
  int errorsBefore = 0;
  int warningsBefore = 0;
  const auto countLog = [&] {
    errorsBefore += rt::Log::Count(rt::LogLevel::Error);
    warningsBefore += rt::Log::Count(rt::LogLevel::Warning);
  };
  if (!options_.shop.empty()) {
    // Its purchases belong in the trace too.
    if (!options_.trace.empty() && !rt::Trace::Open(options_.trace)) {
      rt::Store::SetCurrent(nullptr);
      std::cerr << "fortress: --trace " << rt::Trace::Error() << '\n';
      return 2;
    }
    countLog();
    // It spends from the save itself: a recording keeps what the level then reads of it.
    rt::Store::SetCurrent(save.get());
    const std::string refused = VisitShop(options_);
    rt::Store::SetCurrent(levelStore);
    if (!refused.empty()) {
      rt::Trace::Close();
      rt::Store::SetCurrent(nullptr);
      std::cerr << "fortress: " << refused << '\n';
      return 2;
    }
  }
  {
    // Made before the runtime, which polls them every frame, and so gone after it. With the
    // built-in player, random presses only keep the speed and pause, passed on by the player.
    rt::ScriptedInput input;
    std::unique_ptr<autoplay::AutoPlayer> player;
    if (options_.autoplay) {
      player = std::make_unique<autoplay::AutoPlayer>(options_.randomPresses > 0 ? &input : nullptr,
                                                      /*playOn=*/false, options_.autoplaySkill, options_.seed);
      player->LimitArchers(options_.autoplayArchers);
      player->KeepLog(std::getenv("FORTRESS_AUTOPLAY_LOG") != nullptr);
    }
    countLog();
    rt::Runtime runtime;
    // Seeded after the runtime is made, so nothing the runtime sets up draws from the stream first.
    rt::Random::InitState(options_.seed);
    std::optional<RandomPresses> presses;
    rt::InputSource* source = player.get();
    if (options_.randomPresses > 0) {
      if (!player) source = &input;
      presses.emplace(input, options_.seed, options_.randomPresses, player != nullptr);
    }
    runtime.SetInputSource(recorded.Input(source, nullptr));
    if (!options_.trace.empty() && !rt::Trace::IsOpen() && !rt::Trace::Open(options_.trace)) {
      std::cerr << "fortress: --trace " << rt::Trace::Error() << '\n';
      exitCode = 2;
    }
    content::GameContent::SetLevelsPath(options_.levels);
    // Without --level the run is of an empty scene (a check that the runtime runs); with it,
    // the level is played as in the window, without drawing, until it ends.
    if (levelRun) {
      // Every sound is asked for before the first frame, made on the audio's worker where the
      // build has threads, so no frame of the level makes one when it is first played (what the
      // game does with a sound does not depend on when its samples arrive).
      runtime.audio().SetRenderOffThread(rt::kBuildHasThreads);
      content::SoundBank::RenderAhead(runtime);
      levelReady = content::GameContent::Register(runtime);
      if (const std::string unknown = UnknownArcher(options_.autoplayArchers); levelReady && !unknown.empty()) {
        std::cerr << "fortress: " << unknown << '\n';
        exitCode = 2;
        levelReady = false;
      }
      if (levelReady) levelReady = content::GameContent::Start(runtime, options_.level);
    } else {
      runtime.RegisterScene("Empty", [](rt::Runtime&) {});
      runtime.LoadScene("Empty");
    }

    const bool capped = !levelRun || options_.framesGiven;
    // A replay lasts as long as its recording, whatever ended that run.
    const bool replayed = recorded.replaying() && recorded.recording()->frames.has_value();
    std::optional<float> endedAt;
    std::optional<LevelOutcome> endOutcome;
    // FORTRESS_FRAME_REPORT: the longest frames and the store's waits, on stderr at the end.
    const bool reportFrames = std::getenv("FORTRESS_FRAME_REPORT") != nullptr;
    auto* file = dynamic_cast<rt::SqliteStore*>(save.get());
    double longestPlayMs = 0.0;
    double endFrameMs = 0.0;
    int longestPlayFrame = -1;
    // The same in the game thread's own CPU time: on a machine busy with other work the clock
    // also counts the time the thread waited for a core.
    double longestPlayCpuMs = 0.0;
    int longestPlayCpuFrame = -1;
    int64_t waitsInPlay = 0;
    // One frame at a time, so a quit asked for by the game ends the run after its frame, as
    // the window's loop will; in passes as the window's (two frames in a level with the battery
    // saver), so a headless run plays a level as the window does.
    FramePacer pacer(runtime);
    const float step = runtime.headlessFrameTime();
    const int frameRate = std::max(1, static_cast<int>(std::lround(1.0f / step)));
    while (exitCode == 0 && !rt::Application::IsQuitRequested()) {
      // A pass lasts as many fixed steps as it runs frames, each frame one step.
      const double passSeconds = static_cast<double>(step) * pacer.FramesPerPass(frameRate);
      const bool more = pacer.RunPass(frameRate, passSeconds, passSeconds, [&](float seconds) {
        if (replayed) {
          if (recorded.Over(framesRun) || (levelRun && !levelReady)) return false;
        } else {
          if (capped && framesRun >= options_.frames) return false;
          if (levelRun && (!levelReady || rt::Time::time() >= kLevelTimeLimit)) return false;
          if (endedAt && rt::Time::time() - *endedAt >= kAfterEnd) return false;
        }
        if (presses) presses->BeforeFrame(runtime);
        if (levelRun && !endedAt && LevelOutcome::LevelEnded()) {
          endedAt = rt::Time::time();
          // Read now too: a level left after its end (a press on the panel's home) takes its
          // state with it.
          endOutcome = LevelOutcome::Read();
        }
        const bool playing = levelRun && !endedAt;
        const auto frameStart = std::chrono::steady_clock::now();
        const double cpuStart = reportFrames ? ThreadCpuMs() : 0.0;
        runtime.RunFrame(recorded.FrameTime(seconds, false));
        if (reportFrames && playing) {
          const double ms =
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
          const double cpuMs = ThreadCpuMs() - cpuStart;
          if (LevelOutcome::LevelEnded()) {
            endFrameMs = ms;
          } else {
            if (ms > longestPlayMs) {
              longestPlayMs = ms;
              longestPlayFrame = framesRun;
            }
            if (cpuMs > longestPlayCpuMs) {
              longestPlayCpuMs = cpuMs;
              longestPlayCpuFrame = framesRun;
            }
            if (file != nullptr) waitsInPlay = file->counters().waits;
          }
        }
        // A headless run's frames are not paced by the clock: the progress a level end sent to
        // the file is let in before the next frame, so that what the game sees of it
        // (Store::Saving: the result panel's label, the leaving that waits) never hangs on the
        // disk's speed, and the run plays the same on any disk. Between frames, not in one.
        if (file != nullptr && file->Saving()) file->Settle();
        ++framesRun;
        // Output that cannot be written ends the run: going on would only lose more of it.
        if (!rt::Trace::Error().empty() || !recorded.OutputError().empty()) return false;
        return !rt::Application::IsQuitRequested();
      });
      if (!more) break;
    }
    if (reportFrames) {
      const rt::StoreWriter::Counters store = file != nullptr ? file->counters() : rt::StoreWriter::Counters{};
      std::fprintf(stderr,
                   "frames: longest in play %.2f ms (frame %d), in the game thread's CPU time %.2f ms (frame %d), "
                   "the level's last %.2f ms; store: %lld commits, %lld backups, %lld waits of the game thread in "
                   "play, %lld in all (longest %.2f ms); %d frames in %lld passes\n",
                   longestPlayMs, longestPlayFrame, longestPlayCpuMs, longestPlayCpuFrame, endFrameMs,
                   static_cast<long long>(store.commits),
                   static_cast<long long>(store.backups), static_cast<long long>(waitsInPlay),
                   static_cast<long long>(store.waits), store.longestWaitMs, framesRun, pacer.passes());
    }
    recorded.Finish(framesRun);
    gameSeconds = rt::Time::time();
    if (levelRun) {
      outcome = GameManager::Instance || !endOutcome ? LevelOutcome::Read() : *endOutcome;
      if (endedAt) gameSeconds = *endedAt;
    }
    liveObjects = Count(runtime, [](const rt::GameObject&) { return true; });
    rt::Trace::Emit("end", {{"objects", liveObjects},
                            {"arrows", Count(runtime, [](const rt::GameObject& o) {
                               return o.GetComponent<ArrowProjectile>() != nullptr;
                             })},
                            {"listeners", GameManager::Instance ? GameManager::Instance->listeners.size() : size_t{0}}});
    rt::Trace::Close();
    // A trace or a recording that could not be written whole fails the run, saying so.
    if (exitCode == 0 && !rt::Trace::Error().empty()) {
      std::cerr << "fortress: --trace " << rt::Trace::Error() << "; the trace is not whole\n";
      exitCode = 1;
    }
    if (!recorded.OutputError().empty()) {
      std::cerr << "fortress: " << recorded.OutputError() << "; the recording is not whole\n";
      if (exitCode == 0) exitCode = 1;
    }
    if (player && std::getenv("FORTRESS_AUTOPLAY_LOG"))
      for (const std::string& line : player->presses()) std::fprintf(stderr, "autoplay %s\n", line.c_str());
  }
  rt::Store::SetCurrent(nullptr);
  // A run refused before it started has no summary to give.
  if (exitCode == 2) return exitCode;

  const int errors = errorsBefore + rt::Log::Count(rt::LogLevel::Error);
  const int warnings = warningsBefore + rt::Log::Count(rt::LogLevel::Warning);
  std::string summary;
  if (levelRun) {
    summary = outcome.Summary(*options_.level, gameSeconds, errors, warnings);
  } else {
    char line[256];
    std::snprintf(line, sizeof line, "headless run: %d frames, %.2f s of game time, %d objects, %d errors, %d warnings",
                  framesRun, gameSeconds, liveObjects, errors, warnings);
    summary = line;
  }
  out << summary << '\n';
  return exitCode;
}

}  // namespace app
