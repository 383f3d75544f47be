#include "fortress/WebRun.h"

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "content/GameContent.h"
#include "fortress/ControlPlace.h"
#include "fortress/FramePacer.h"
#include "content/SoundBank.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/MenuManager.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/store/SaveLocation.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/SyncedStore.h"

namespace app {

namespace {

constexpr double kMaxFrameSeconds = 0.1;
// The rate of a browser's animation frames on most screens.
constexpr int kAnimationFrameRate = 60;
// After a level's end the victory panel counts and saves the stars; the summary line waits
// as long as a headless run does, or until the level's scene is left.
constexpr double kAfterEnd = 4.0;
// A copy of the save that the browser has not finished by then is taken as failed: the game
// goes on and tells the player that progress cannot be saved, as for a full disk.
constexpr double kCopyWaitMs = 3000.0;

WebRun* running = nullptr;

// The page's side (web/page.js) keeps its state in Module.fortress; a page without it (a
// bare module run under node) has no storage, no sound and is never hidden.
bool PageSays(const char* what) {
  return EM_ASM_INT(
             {
               const page = Module['fortress'];
               const name = UTF8ToString($0);
               if (!page) return 0;
               const value = typeof page[name] === 'function' ? page[name]() : page[name];
               return value ? 1 : 0;
             },
             what) != 0;
}

}  // namespace

WebRun::WebRun(CommandLine options, StartupProbe& probe) : options_(std::move(options)), probe_(probe) {}

WebRun::~WebRun() {
  if (running == this) running = nullptr;
}

int WebRun::Start(std::ostream& out) {
  running = this;
  // The page has no cache folder worth the name: its files live in memory and go with it.
  unsetenv("XDG_CACHE_HOME");
  unsetenv("HOME");
  std::optional<std::string> dataDir;
  if (!options_.dataDir.empty()) dataDir = options_.dataDir;
  // The file is written at the end of a frame (there is no writer thread); it is copied to
  // the browser's storage after each frame in which it was.
  std::unique_ptr<rt::Store> file = rt::SqliteStore::OpenOrMemory(rt::SaveLocation::SaveFilePath(dataDir));
  rt::SyncedStore::WriteCount writes;
  if (const auto* sqlite = dynamic_cast<const rt::SqliteStore*>(file.get())) {
    writes = [sqlite] {
      const rt::StoreWriter::Counters counters = sqlite->counters();
      return counters.commits + counters.backups;
    };
  }
  store_ = std::make_unique<rt::SyncedStore>(std::move(file), std::move(writes));
  // Storage the page could not read at its start (a private window, storage turned off) will
  // not keep a copy either: the player is told at once.
  if (!PageSays("storageOk")) store_->SetCopyFailing(true);
  rt::Store::SetCurrent(store_.get());
  probe_.Mark(StartupProbe::Step::StoreOpened);

  rt::LocalAdSettings adSettings;
  adSettings.outcome = options_.ads.value_or(rt::LocalAdSettings::Outcome::Player);
  adSettings.seed = options_.seed;
  ads_ = std::make_unique<rt::LocalAdService>(adSettings);
  rt::AdServices::SetVideo(ads_.get());
  rt::AdServices::SetMobile(ads_.get());

  runtime_ = std::make_unique<rt::Runtime>();
  pacer_ = std::make_unique<FramePacer>(*runtime_);
  rt::Random::InitState(options_.seed);
  // The trace goes to its file as everywhere; each frame's new lines are also echoed to the
  // browser's console (stdout).
  if (!options_.trace.empty() && rt::Trace::Open(options_.trace)) traceEcho_ = open(options_.trace.c_str(), O_RDONLY);
  // What the drawing costs, once a second at the full rate, as in a desktop window.
  runtime_->System<rt::SdlRenderer>().TraceStatsEvery(60);
  content::GameContent::SetLevelsPath(options_.levels);
  rt::Window::Options windowOptions;
  windowOptions.title = "Fortress";
  windowOptions.width = options_.windowWidth;
  windowOptions.height = options_.windowHeight;
  windowOptions.done = [this](rt::Window::Options::Part part) {
    using Part = rt::Window::Options::Part;
    probe_.Mark(part == Part::Video    ? StartupProbe::Step::VideoStarted
                : part == Part::Window ? StartupProbe::Step::WindowOpened
                                       : StartupProbe::Step::RendererMade);
  };
  window_ = rt::Window::Open(windowOptions);
  if (!window_) {
    out << "fortress: the page's canvas could not be drawn on (is WebGL turned off?)\n";
    return 1;
  }
  runtime_->System<rt::SdlRenderer>().SetTarget(window_->sdlRenderer());
  // One thread: a sound's samples are made when it is first played.
  runtime_->System<rt::AudioSystem>().SetRenderOffThread(false);
  if (options_.autoplay) player_ = std::make_unique<autoplay::AutoPlayer>(window_.get(), /*playOn=*/true);
  runtime_->SetInputSource(player_ ? static_cast<rt::InputSource*>(player_.get()) : window_.get());

  if (!content::GameContent::Register(*runtime_)) {
    out << "fortress: the game data is bad (see the error above); not starting\n";
    return 1;
  }
  probe_.Mark(StartupProbe::Step::ContentRegistered);
  if (!content::GameContent::Start(*runtime_, options_.level)) {
    out << "fortress: no such level (see the error above); not starting\n";
    return 1;
  }
  probe_.Mark(StartupProbe::Step::SceneBuilt);

  lastFrameMs_ = emscripten_get_now();
  emscripten_set_main_loop_arg([](void* run) { static_cast<WebRun*>(run)->Frame(); }, this, 0, 0);
  return 0;
}

void WebRun::Frame() {
  const double now = emscripten_get_now();
  if (copyingSince_) {
    // The last change is not in the browser's storage yet: no frame is drawn before it is.
    if (now - *copyingSince_ < kCopyWaitMs) return;
    rt::Log::Warning("Store: the browser did not keep the save within 3 s; going on");
    copyingSince_.reset();
    SetKept(false);
  }
  PauseIfHidden();
  const double elapsed = (now - lastFrameMs_) / 1000.0;
  lastFrameMs_ = now;
  // A call runs one frame of the game, or two in a level with the battery saver (FramePacer),
  // the first undrawn: the browser then calls every other animation frame, so the page wakes
  // and draws 30 times a second while each frame of the game is as long as at 60.
  pacer_->RunPass(kAnimationFrameRate, elapsed, kMaxFrameSeconds, [this](float dt) { return GameFrame(dt); });
  if (ended_) return;
  const int perCall = pacer_->FramesPerPass(kAnimationFrameRate);
  if (perCall != animationFramesPerCall_) {
    animationFramesPerCall_ = perCall;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, perCall);
  }
}

bool WebRun::GameFrame(float dt) {
  ++frame_;
  runtime_->RunFrame(options_.autoplay ? runtime_->headlessFrameTime() : dt);
  EchoTrace();
  if (frame_ == 1) {
    probe_.Mark(StartupProbe::Step::FirstFrameDrawn);
    probe_.Report(/*trace=*/true);
    // What the save held at the start, so a trace tells what survived the last visit.
    rt::Trace::Emit("saved_progress", {{"coins", GlobalValue::SavedCoins()},
                                       {"level_pass", GlobalValue::LevelPass()},
                                       {"double_arrow", GlobalValue::ItemDoubleArrow()},
                                       {"poison", GlobalValue::ItemPoison()},
                                       {"freeze", GlobalValue::ItemFreeze()},
                                       {"wall", GlobalValue::UpgradeStrongWall()},
                                       {"kept", !store_->SaveFailing()}});
    EM_ASM({
      if (Module['fortress'] && Module['fortress'].firstFrame) Module['fortress'].firstFrame();
    });
    // Every sound is made now, on this one thread, once the first frame is shown (the splash
    // or a level's start panel stands still meanwhile), so no frame of play makes one.
    content::SoundBank::RenderAhead(*runtime_);
  }
  OpenAudioWhenAllowed();
  ReportLevelEnd(std::cout);
  if (store_->TakeChanged()) CopySave();
  if (rt::Application::IsQuitRequested()) {
    // A page cannot close itself: it says the game has ended and offers to start it again.
    ended_ = true;
    emscripten_cancel_main_loop();
    rt::Trace::Emit("end");
    EchoTrace();
    rt::Trace::Close();
    EM_ASM({
      if (Module['fortress'] && Module['fortress'].ended) Module['fortress'].ended();
    });
    return false;
  }
  // A copy of the save on its way ends the call: the next frame waits for it.
  return !copyingSince_;
}

void WebRun::EchoTrace() {
  if (traceEcho_ < 0) return;
  rt::Trace::Flush();
  char buffer[8192];
  for (;;) {
    const ssize_t got = read(traceEcho_, buffer, sizeof buffer);
    if (got <= 0) break;
    traceCarry_.append(buffer, static_cast<size_t>(got));
  }
  // Whole lines only: the console shows one line per message.
  const size_t end = traceCarry_.rfind('\n');
  if (end == std::string::npos) return;
  std::fwrite(traceCarry_.data(), 1, end + 1, stdout);
  std::fflush(stdout);
  traceCarry_.erase(0, end + 1);
}

void WebRun::OpenAudioWhenAllowed() {
  // Browsers let a page start its sound only after a touch or a click; before that the game
  // plays on silent (music set going meanwhile starts with the device).
  if (audioOpened_ || !PageSays("audioAllowed")) return;
  audioOpened_ = true;
  if (auto mixer = rt::MixerAudioBackend::Create())
    runtime_->System<rt::AudioSystem>().SetBackend(std::move(mixer));
  probe_.Mark(StartupProbe::Step::AudioOpened);
}

void WebRun::PauseIfHidden() {
  // The page was in the background (no frames were asked for meanwhile): a level being
  // played is paused as by its pause button, so the player comes back to the pause panel.
  if (!PageSays("takeHidden")) return;
  const bool playing = MenuManager::Instance && GameManager::Instance &&
                       GameManager::Instance->State == GameManager::GameState::Playing;
  // Not when paused already (the pause or help panel, an advert).
  if (playing && rt::Time::timeScale() != 0.0f) MenuManager::Instance->Pause();
  rt::Trace::Emit("page_shown", {{"level", playing}, {"time_scale", rt::Time::timeScale()}});
}

void WebRun::ReportLevelEnd(std::ostream& out) {
  const GameManager* level = GameManager::Instance ? &*GameManager::Instance : nullptr;
  auto report = [&] {
    levelReported_ = true;
    const double seconds = *levelEndedAt_ - levelStartedAt_;
    out << outcome_.Summary(levelNumber_, static_cast<float>(seconds), rt::Log::Count(rt::LogLevel::Error),
                            rt::Log::Count(rt::LogLevel::Warning))
        << std::endl;
  };
  if (level != level_) {
    // The scene was left (the next level, the menu) before its summary was due.
    if (levelEndedAt_ && !levelReported_) report();
    level_ = level;
    levelStartedAt_ = rt::Time::timeAsDouble() - rt::Time::deltaTime();
    levelEndedAt_.reset();
    levelReported_ = false;
    levelNumber_ = GlobalValue::Run().levelPlaying;
  }
  if (!level || levelReported_) return;
  if (!LevelOutcome::LevelEnded()) return;
  if (!levelEndedAt_) levelEndedAt_ = rt::Time::timeAsDouble();
  outcome_ = LevelOutcome::Read();
  if (rt::Time::timeAsDouble() - *levelEndedAt_ >= kAfterEnd) report();
}

void WebRun::CopySave() {
  copyingSince_ = emscripten_get_now();
  const bool started = EM_ASM_INT({
                         const page = Module['fortress'];
                         if (!page || !page.copySave) return 0;
                         page.copySave();
                         return 1;
                       }) != 0;
  if (!started) {
    copyingSince_.reset();
    SetKept(false);
  }
}

void WebRun::CopyEnded(bool ok) {
  copyingSince_.reset();
  SetKept(ok);
}

void WebRun::SetKept(bool kept) {
  if (kept != store_->copyFailing()) return;
  store_->SetCopyFailing(!kept);
  if (kept) {
    rt::Log::Info("Store: the browser keeps the save again");
  } else {
    rt::Log::Warning("Store: the browser does not keep the save; progress is kept in the page until it can");
  }
  rt::Trace::Emit("save_kept", {{"kept", kept}});
}

}  // namespace app

// Called by the page when a copy of the save to its storage has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void fortress_copy_ended(int ok) {
  if (app::running) app::running->CopyEnded(ok != 0);
}

// Where a control is drawn now (app::ControlPlace, as JSON), for the page's tests: answered
// only to a page that offers its tests the question (opened with ?test=1, web/page.js). The
// page asks between frames, when the scene stands still.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fortress_where(const char* path) {
  static std::string answer;
  answer = app::running && app::PageSays("testHooks") ? app::ControlPlace::Of(path).Json() : app::ControlPlace{}.Json();
  return answer.c_str();
}
