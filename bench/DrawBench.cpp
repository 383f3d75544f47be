#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "BenchCheck.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameContent.h"
#include "game/level/GameManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/DrawStats.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Window.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 10;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The level played headless this long before drawing starts: the fight is under way.
constexpr int kPlayedFrames = 1800;
constexpr int kDrawnWarmUpFrames = 30;
// What a drawn frame of the played level may ask of the renderer at 1280x720, on average: the
// pixels filled and the texture switches (sprites and labels share atlas pages, so a run of
// them is one batch; the backdrop, plain rectangles and pies break it).
constexpr double kMostScreens = 2.5;
constexpr double kMostTextureSwitches = 40.0;

// Drawn off screen by SDL's software renderer where there is no display (tests, CI), as a
// phone without a GPU path would draw.
void UseSoftwareRendering() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

std::unique_ptr<rt::Window> OpenWindow() {
  rt::Window::Options options;
  options.hidden = true;
  options.width = kWidth;
  options.height = kHeight;
  return rt::Window::Open(options);
}

// One frame of level 10 played by the built-in player and drawn at 1280x720: the CPU time of
// the whole frame (its logic and its drawing), and what the drawing asked of the renderer:
// draw calls, texture switches and screens of pixels filled, on average and at the most.
void BM_DrawnLevelFrame(benchmark::State& state) {
  UseSoftwareRendering();
  rt::Log::SetEcho(false);
  rt::Assets::UseFolder(FORTRESS_ASSET_DIR);
  rt::MemoryStore store;
  rt::Store::SetCurrent(&store);
  {
    autoplay::AutoPlayer player;
    player.KeepLog(false);
    rt::Runtime runtime;
    rt::Random::InitState(1);
    runtime.SetInputSource(&player);
    std::unique_ptr<rt::Window> window = OpenWindow();
    if (!window) {
      state.SkipWithError("no window could be opened");
      rt::Store::SetCurrent(nullptr);
      return;
    }
    if (!content::GameContent::Register(runtime) || !content::GameContent::Start(runtime, kLevel)) {
      bench::BenchCheck::Fail(state, "the level could not be started");
      rt::Store::SetCurrent(nullptr);
      return;
    }
    for (int i = 0; i < kPlayedFrames; ++i) runtime.RunFrame(kFrame);
    rt::SdlRenderer& renderer = runtime.System<rt::SdlRenderer>();
    renderer.SetTarget(window->sdlRenderer());
    for (int i = 0; i < kDrawnWarmUpFrames; ++i) runtime.RunFrame(kFrame);
    double calls = 0.0, switches = 0.0, screens = 0.0, mostSwitches = 0.0, mostScreens = 0.0, culled = 0.0;
    for (auto _ : state) {
      runtime.RunFrame(kFrame);
      const rt::DrawStats& drawn = renderer.lastFrameStats();
      calls += drawn.drawCalls;
      switches += drawn.textureSwitches;
      screens += drawn.screens();
      culled += drawn.culled;
      mostSwitches = std::max(mostSwitches, static_cast<double>(drawn.textureSwitches));
      mostScreens = std::max(mostScreens, drawn.screens());
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["draw_calls"] = calls / n;
    state.counters["texture_switches"] = switches / n;
    state.counters["texture_switches_max"] = mostSwitches;
    state.counters["screens"] = screens / n;
    state.counters["screens_max"] = mostScreens;
    state.counters["culled"] = culled / n;
    state.counters["texture_switches_goal"] = kMostTextureSwitches;
    state.counters["atlas_pages"] = renderer.textures()->atlasPages();
    state.counters["atlas_mb"] = static_cast<double>(renderer.textures()->atlasBytes()) / (1 << 20);
    if (screens / n > kMostScreens)
      bench::BenchCheck::Fail(state, "a drawn frame fills too many pixels: " + std::to_string(screens / n) +
                                         " screens (at most " + std::to_string(kMostScreens) + ")");
    if (switches / n > kMostTextureSwitches)
      bench::BenchCheck::Fail(state, "a drawn frame switches texture too often: " + std::to_string(switches / n) +
                                         " times (at most " + std::to_string(kMostTextureSwitches) + ")");
    renderer.SetTarget(nullptr);
  }
  rt::Store::SetCurrent(nullptr);
}
BENCHMARK(BM_DrawnLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The floor of a drawn frame in the same run: a clear and a present of the same window.
void BM_ClearAndPresent(benchmark::State& state) {
  UseSoftwareRendering();
  std::unique_ptr<rt::Window> window = OpenWindow();
  if (!window) {
    state.SkipWithError("no window could be opened");
    return;
  }
  SDL_Renderer* renderer = window->sdlRenderer();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
