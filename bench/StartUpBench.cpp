#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "content/GameContent.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The game's way to its first picture, step by step, from a fresh runtime: the content
// registered (templates, sounds synthesised as templates ask for them, the economy and level
// files read), the first scene (the splash) built and its first frame run and drawn into a
// hidden window (sprites rasterised on first use). The window itself is opened once, before:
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

}  // namespace
