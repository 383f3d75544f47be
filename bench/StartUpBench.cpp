#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "content/SoundBank.h"
#include "content/SoundRecipes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The game's way to its first picture, step by step, from a fresh runtime set up as the window
// run sets it up (sounds made on the audio's worker): the content registered (templates, the
// economy and level files read), the first scene (the splash) built and its first frame run and
// drawn into a hidden window (sprites rasterised on first use). The window itself is opened once, before:
// the system's part of a start. Each step's time is a counter; the time of a whole start is
// the benchmark's.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  rt::Log::SetEcho(false);
  rt::Assets::UseFolder(FORTRESS_ASSET_DIR);
  // Drawn off screen and silent where there is no display or sound card (tests, CI).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  rt::Window::Options options;
  options.hidden = true;
  std::unique_ptr<rt::Window> window = rt::Window::Open(options);
  if (!window) {
    state.SkipWithError("no window could be opened");
    return;
  }
  rt::MemoryStore store;
  rt::Store::SetCurrent(&store);
  double registerMs = 0.0, sceneMs = 0.0, firstFrameMs = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    auto runtime = std::make_unique<rt::Runtime>();
    runtime->System<rt::SdlRenderer>().SetTarget(window->sdlRenderer());
    runtime->audio().SetRenderOffThread(true);
    Clock::time_point step = Clock::now();
    const bool registered = content::GameContent::Register(*runtime);
    registerMs += MillisecondsSince(step);
    step = Clock::now();
    content::GameContent::Start(*runtime, std::nullopt);
    sceneMs += MillisecondsSince(step);
    step = Clock::now();
    runtime->RunFrame(1.0f / 60.0f);
    firstFrameMs += MillisecondsSince(step);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    runtime->System<rt::SdlRenderer>().SetTarget(nullptr);
    runtime.reset();
    state.ResumeTiming();
    if (!registered) {
      state.SkipWithError("the game's content did not register");
      break;
    }
  }
  rt::Store::SetCurrent(nullptr);
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["register_ms"] = registerMs / n;
  state.counters["scene_ms"] = sceneMs / n;
  state.counters["first_frame_ms"] = firstFrameMs / n;
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Every sound of the game made on the audio's worker, as a window run asks for them after its
// first frame,
// the game thread running frames meanwhile: when the menu's music is ready, when all are, and
// how long the same work takes on the game thread (what the first scenes used to wait for).
void BM_EverySoundMadeAhead(benchmark::State& state) {
  double musicMs = 0.0, allMs = 0.0, atOnceMs = 0.0;
  for (auto _ : state) {
    rt::Runtime runtime;
    runtime.audio().SetRenderOffThread(true);
    const Clock::time_point start = Clock::now();
    content::SoundBank::RenderAhead(runtime);
    const rt::AudioClipRef music = content::SoundBank::Get("music_menu");
    bool musicSeen = false;
    while (runtime.audio().pendingClips() > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      runtime.RunFrame(1.0f / 60.0f);
      if (!musicSeen && music->ready()) {
        musicSeen = true;
        musicMs += MillisecondsSince(start);
      }
    }
    allMs += MillisecondsSince(start);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    const Clock::time_point atOnce = Clock::now();
    for (const std::string& name : content::SoundRecipes::Names())
      benchmark::DoNotOptimize(content::SoundRecipes::Render(name));
    atOnceMs += MillisecondsSince(atOnce);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["music_menu_ready_ms"] = musicMs / n;
  state.counters["all_ready_ms"] = allMs / n;
  state.counters["on_game_thread_ms"] = atOnceMs / n;
}
BENCHMARK(BM_EverySoundMadeAhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// Runs the built game as a player starts it, with `args`, and waits for it; its exit code, or
// -1 when it could not be started or did not exit by itself.
int RunGame(const std::vector<std::string>& args) {
  std::vector<std::string> environment;
  std::string sanitizer = "ASAN_OPTIONS=";
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    if (entry.starts_with(sanitizer)) sanitizer = std::string(entry) + ":";
    else if (!entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("SDL_AUDIODRIVER=") &&
             !entry.starts_with("SDL_RENDER_DRIVER="))
      environment.emplace_back(entry);
  }
  // A window without a display and a sound device without a sound card (SDL's own stand-ins),
  // so the audio path runs as with a device. The system's GL driver keeps some allocations to
  // the end, which a sanitizer build would call leaks; the tests look for the game's own
  // leaks with SDL's software renderer.
  environment.insert(environment.end(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", sanitizer + "detect_leaks=0"});
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {FORTRESS_EXECUTABLE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The whole start of the real process, from the spawn to its first frame drawn (the window
// run's start-up probe, read from its trace), as a returning player's: on a save that holds a
// played level and with the sprite cache of an earlier start. Each step is a counter in ms since the spawn; the benchmark's time
// is the first drawn frame's. The exit that follows is not timed.
void BM_StartUpOfTheProcess(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("fortress_startup_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string data = (folder / "save").string();
  const std::string trace = (folder / "start.trace").string();
  // A level played once leaves the values a returning player's save holds, and a start the
  // sprites a returning player's cache holds.
  if (RunGame({"--headless", "--level", "1", "--frames", "2", "--data-dir", data}) != 0 ||
      RunGame({"--frames", "1", "--data-dir", data}) != 0) {
    state.SkipWithError("the game did not run");
    return;
  }
  static constexpr const char* kSteps[] = {"main_ms",     "assets_ms",  "store_ms", "video_ms",       "window_ms",
                                           "renderer_ms", "content_ms", "scene_ms", "first_frame_ms", "audio_ms"};
  std::vector<double> sums(std::size(kSteps), 0.0);
  double spawnToMain = 0.0;
  for (auto _ : state) {
    fs::remove(trace);
    const double spawnUs = std::chrono::duration<double, std::micro>(
                               std::chrono::steady_clock::now().time_since_epoch()).count();
    if (RunGame({"--frames", "1", "--data-dir", data, "--trace", trace}) != 0) {
      state.SkipWithError("the game's window run failed");
      break;
    }
    std::ifstream lines(trace);
    nlohmann::json startup;
    for (std::string line; std::getline(lines, line);) {
      nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_object() && event.value("ev", "") == "startup") startup = event;
    }
    if (!startup.is_object()) {
      state.SkipWithError("the trace has no startup line");
      break;
    }
    // The probe counts from the process's start as the kernel knows it (to 10 ms); the
    // spawn's own clock places main more closely.
    const double main = (startup.value("clock_us", 0.0) - spawnUs) / 1000.0 + startup.value("main_ms", 0.0);
    const double shift = main - startup.value("main_ms", 0.0);
    for (size_t i = 0; i < std::size(kSteps); ++i) sums[i] += startup.value(kSteps[i], 0.0) + shift;
    spawnToMain += main;
    state.SetIterationTime((startup.value("first_frame_ms", 0.0) + shift) / 1000.0);
  }
  fs::remove_all(folder);
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  for (size_t i = 0; i < std::size(kSteps); ++i) state.counters[kSteps[i]] = sums[i] / n;
  state.counters["main_ms"] = spawnToMain / n;
}
BENCHMARK(BM_StartUpOfTheProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
