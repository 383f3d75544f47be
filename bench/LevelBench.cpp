#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "BenchCheck.h"
#include "LevelScenario.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SmallBlockPool.h"
#include "platform/core/Transform.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"

namespace {

using bench::LevelScenario;
using Part = rt::FrameProfile::Part;

// A 60 fps frame's budget share the heaviest level may take: 5 % of 16.7 ms.
constexpr double kBudgetSeconds = 0.05 / 60.0;
// A frame whose cost grows no faster than the count costs no more per enemy with more
// enemies (with the fixed part, the archers and their arrows, it costs less); one that grows
// with the square of the count costs up to twice as much per enemy at twice the count. A
// machine shared by several builds swings a run by a third at times, so a rise of half is
// what fails. A quick pass times too few frames to tell.
constexpr double kGrowthTolerance = 1.5;
constexpr benchmark::IterationCount kFramesToJudgeGrowth = 100;
// The census walks every object of the level, which takes the frame's own data out of the
// caches: it is taken after one frame in this many (and after the first), not after each.
constexpr benchmark::IterationCount kCensusEvery = 8;

// Seconds per enemy of a frame, by the number of enemies: the last judged run of each
// (the arguments run one after the other, in increasing order).
std::map<int, double>& CostPerEnemy() {
  static std::map<int, double> costs;
  return costs;
}

void CheckGrowth(benchmark::State& state, int enemies, double seconds,
                 std::map<int, double>& costs = CostPerEnemy()) {
  if (state.iterations() < kFramesToJudgeGrowth) return;
  const double perEnemy = seconds / static_cast<double>(state.iterations()) / enemies;
  costs[enemies] = perEnemy;
  const auto fewer = costs.find(enemies);
  if (fewer == costs.begin()) return;
  const auto& [count, cost] = *std::prev(fewer);
  if (perEnemy > kGrowthTolerance * cost)
    bench::BenchCheck::Fail(state, "the frame's cost grew faster than the count: " + std::to_string(cost * 1e6) +
                                       " us per enemy at " + std::to_string(count) + ", " +
                                       std::to_string(perEnemy * 1e6) + " us at " + std::to_string(enemies));
}

// The held fight's mean frame, by the number of enemies, for the real fight's ratios: the
// held fight's benchmark runs first in the same program.
std::map<int, double>& HeldMean() {
  static std::map<int, double> means;
  return means;
}
// The same in the CPU time of the benchmark's thread: on a machine shared with other work, a
// frame's time on the clock holds whatever else ran on its core meanwhile, which the ratios of
// the frames' own cost should not.
std::map<int, double>& HeldCpuMean() {
  static std::map<int, double> means;
  return means;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The mean and the 99th percentile of frame times (reordered).
std::pair<double, double> MeanAndP99(std::vector<double>& frames) {
  if (frames.empty()) return {0.0, 0.0};
  double total = 0.0;
  for (double f : frames) total += f;
  const auto at = frames.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(frames.size() - 1) * 0.99);
  std::nth_element(frames.begin(), at, frames.end());
  return {total / static_cast<double>(frames.size()), *at};
}

bool Ready(benchmark::State& state, const LevelScenario& scenario) {
  if (scenario.ready()) return true;
  bench::BenchCheck::Fail(state, "the level scenario could not be built: " + scenario.error());
  return false;
}

// What the measured frames held goes in the counters; a scenario that was not what it
// claims (too few arrows in flight, no zone, enemies lost) fails the benchmark's check.
void Report(benchmark::State& state, const LevelScenario& scenario, const LevelScenario::Record& record) {
  const double frames = static_cast<double>(std::max<long long>(1, record.frames));
  state.counters["enemies"] = scenario.enemies();
  state.counters["archers"] = scenario.LiveArchers();
  state.counters["arrows"] = record.meanArrows();
  state.counters["frozen"] = static_cast<double>(record.frozen) / frames;
  state.counters["poisoned"] = static_cast<double>(record.poisoned) / frames;
  state.counters["zone_%"] = 100.0 * static_cast<double>(record.framesWithZone) / frames;
  const std::string wrong = scenario.Verify(record);
  if (!wrong.empty()) bench::BenchCheck::Fail(state, "the level scenario is not what it claims: " + wrong);
}

// One steady headless frame of the heaviest level, by the number of enemies on the field.
void BM_HeavyLevelFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  LevelScenario scenario(enemies);
  if (!Ready(state, scenario)) return;
  LevelScenario::Record record;
  benchmark::IterationCount frame = 0;
  std::chrono::steady_clock::duration framed{};
  double cpu = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    scenario.Frame();
    cpu += ThreadSeconds() - cpuStart;
    framed += std::chrono::steady_clock::now() - start;
    if (frame++ % kCensusEvery != 0) continue;
    state.PauseTiming();
    record.Tally(scenario.Count());
    state.ResumeTiming();
  }
  Report(state, scenario, record);
  CheckGrowth(state, enemies, std::chrono::duration<double>(framed).count());
  HeldMean()[enemies] = std::chrono::duration<double>(framed).count() /
                        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  HeldCpuMean()[enemies] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["mean_cpu_us"] = HeldCpuMean()[enemies] * 1e6;
  state.counters["per_enemy"] = benchmark::Counter(static_cast<double>(state.iterations()) * enemies,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["budget"] = kBudgetSeconds;
}
BENCHMARK(BM_HeavyLevelFrame)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// The real fight's growth is judged apart from the held fight's.
std::map<int, double>& RealCostPerEnemy() {
  static std::map<int, double> costs;
  return costs;
}

// What the real fight must have done over a long enough run: every death replaced and paid
// to the store, the fortress struck.
constexpr benchmark::IterationCount kFramesToJudgeEvents = 300;

void ReportEvents(benchmark::State& state, const LevelScenario& scenario) {
  const LevelScenario::Events& events = scenario.events();
  const double seconds = static_cast<double>(state.iterations()) / 60.0;
  state.counters["deaths_per_s"] = seconds > 0.0 ? static_cast<double>(events.deaths) / seconds : 0.0;
  state.counters["casts_poison"] = events.casts[0];
  state.counters["casts_frost"] = events.casts[1];
  state.counters["casts_lightning"] = events.casts[2];
  state.counters["boosts_started"] = events.boosts[0] + events.boosts[1] + events.boosts[2];
  state.counters["fortress_hp_per_s"] = seconds > 0.0 ? events.fortressDamage / seconds : 0.0;
  if (state.iterations() < kFramesToJudgeEvents) return;
  if (events.deaths == 0 || events.spawns != events.deaths || events.coinedDeaths != events.deaths)
    bench::BenchCheck::Fail(state, "the real fight's deaths were not what it claims: " + std::to_string(events.deaths) +
                                       " deaths, " + std::to_string(events.spawns) + " arrivals, " +
                                       std::to_string(events.coinedDeaths) + " paid to the store");
  if (events.fortressDamage <= 0.0) bench::BenchCheck::Fail(state, "nobody struck the fortress in the real fight");
}

// One frame of the real fight (the game's own arrows and reloads, deaths and arrivals at the
// hardest wave's pace, the fortress struck, the three spells and the arrow boosts in turn), by
// the number of enemies: the mean and the 99th percentile frame, and both against the held
// fight's mean at the same count measured just before in the same program (mean_vs_held,
// p99_vs_held); and the same in the thread's CPU time (mean_cpu_vs_held, p99_cpu_vs_held), which
// leaves out what else ran on the core.
void BM_RealLevelFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  LevelScenario scenario(enemies, 30, LevelScenario::Fight::Real);
  if (!Ready(state, scenario)) return;
  LevelScenario::Record record;
  std::vector<double> frames;
  std::vector<double> cpuFrames;
  frames.reserve(1 << 16);
  cpuFrames.reserve(1 << 16);
  benchmark::IterationCount frame = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    scenario.Frame();
    cpuFrames.push_back(ThreadSeconds() - cpuStart);
    frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (frame++ % kCensusEvery != 0) continue;
    state.PauseTiming();
    record.Tally(scenario.Count());
    state.ResumeTiming();
  }
  Report(state, scenario, record);
  ReportEvents(state, scenario);
  const auto [mean, p99] = MeanAndP99(frames);
  const auto [cpuMean, cpuP99] = MeanAndP99(cpuFrames);
  CheckGrowth(state, enemies, mean * static_cast<double>(frames.size()), RealCostPerEnemy());
  state.counters["mean_cpu_us"] = cpuMean * 1e6;
  state.counters["p99_cpu_us"] = cpuP99 * 1e6;
  if (const auto held = HeldCpuMean().find(enemies); held != HeldCpuMean().end() && held->second > 0.0) {
    state.counters["mean_cpu_vs_held"] = cpuMean / held->second;
    state.counters["p99_cpu_vs_held"] = cpuP99 / held->second;
  }
  state.counters["mean_us"] = mean * 1e6;
  state.counters["p99_us"] = p99 * 1e6;
  if (const auto held = HeldMean().find(enemies); held != HeldMean().end() && held->second > 0.0) {
    state.counters["held_mean_us"] = held->second * 1e6;
    state.counters["mean_vs_held"] = mean / held->second;
    state.counters["p99_vs_held"] = p99 / held->second;
  }
}
BENCHMARK(BM_RealLevelFrame)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// Interface: whatever sits on an interface object (a widget, the HUD's scripts on it).
Part PartOf(const rt::Component& component) {
  for (const rt::Transform* t = &component.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<rt::RectTransform>() != nullptr) return Part::Interface;
  return Part::Logic;
}

// The same frames, profiled: the shares of physics, game logic and interface. A profiled
// frame pays for its clock reads; the time of a frame is the benchmark above.
void BM_HeavyLevelShares(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  LevelScenario scenario(enemies);
  if (!Ready(state, scenario)) return;
  rt::FrameProfile profile(PartOf);
  LevelScenario::Record record;
  benchmark::IterationCount frame = 0;
  profile.Start();
  for (auto _ : state) {
    scenario.Frame();
    if (frame++ % kCensusEvery != 0) continue;
    state.PauseTiming();
    record.Tally(scenario.Count());
    state.ResumeTiming();
  }
  profile.Stop();
  Report(state, scenario, record);
  state.counters["physics_%"] = 100.0 * profile.share(Part::Physics);
  state.counters["logic_%"] = 100.0 * profile.share(Part::Logic);
  state.counters["interface_%"] = 100.0 * profile.share(Part::Interface);
}
BENCHMARK(BM_HeavyLevelShares)->Arg(150)->Unit(benchmark::kMicrosecond);

// Frames are run until this many in a row allocate nothing (lists, pools and the arrows'
// and axes' reuse lists have grown to what the fight needs, the level's one-time helpers
// have shown), at most kMostWarmUpFrames; the frames measured after that must allocate
// nothing at all. Under the sanitizers a frame costs fifty times as much: a shorter run of
// clean frames there (./test measures one frame after it).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCleanFramesInARow = 120;
#else
constexpr int kCleanFramesInARow = 600;
#endif
constexpr int kMostWarmUpFrames = 3600;

// Runs frames until kCleanFramesInARow in a row allocate nothing; returns how many it ran.
int WarmUp(LevelScenario& scenario) {
  int frames = 0;
  for (int clean = 0; clean < kCleanFramesInARow && frames < kMostWarmUpFrames; ++frames) {
    bench::AllocationCounter::Arm();
    scenario.Frame();
    clean = bench::AllocationCounter::Disarm() == 0 ? clean + 1 : 0;
  }
  return frames;
}

// Counts the heap allocations of the benchmark's frames and fails it when they average more
// than `bound` a frame, naming where they came from (FORTRESS_BENCH_WHERE=1 prints every stack).
void CountAllocationsPerFrame(benchmark::State& state, LevelScenario& scenario, double bound, const char* frames) {
  bench::AllocationCounter::ForgetStacks();
  long long allocations = 0;
  for (auto _ : state) {
    bench::AllocationCounter::Arm();
    scenario.Frame();
    allocations += bench::AllocationCounter::Disarm();
  }
  const double perFrame =
      static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["allocs_per_frame"] = perFrame;
  if (std::getenv("FORTRESS_BENCH_WHERE") && allocations > 0)
    std::fprintf(stderr, "%s", bench::AllocationCounter::Where().c_str());
  if (allocations > 0 && perFrame > bound)
    bench::BenchCheck::Fail(state, std::to_string(allocations) + " heap allocations in " +
                                       std::to_string(state.iterations()) + " " + frames + " (bound " +
                                       std::to_string(bound) + " a frame), most at " +
                                       bench::AllocationCounter::FirstSite() + "; the first stacks:\n" +
                                       bench::AllocationCounter::Where(3));
}

// Heap allocations in a steady headless frame of the heaviest level: none, or the benchmark
// fails and names where they came from (FORTRESS_BENCH_WHERE=1 prints every stack).
void BM_HeavyLevelAllocations(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  LevelScenario scenario(enemies);
  if (!Ready(state, scenario)) return;
  const int warmUp = WarmUp(scenario);
  state.counters["warm_up_frames"] = warmUp;
  CountAllocationsPerFrame(state, scenario, 0.0, "steady frames");
}
BENCHMARK(BM_HeavyLevelAllocations)->Arg(150)->Unit(benchmark::kMicrosecond);

// The real fight raises its peaks (enemies in a zone at once, routines at once) for longer
// than the held one: its warm-up waits for longer runs of clean steady frames.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRealCleanFramesInARow = 60;
constexpr int kRealMostWarmUpFrames = 600;
#else
constexpr int kRealCleanFramesInARow = 1800;
constexpr int kRealMostWarmUpFrames = 10800;
#endif

// Heap allocations in the real fight's steady frames (those in which the scenario neither
// killed, brought in, cast nor started a boost: lightning strikes, deaths' effects and the
// arrows all count): none, or the benchmark fails. The frames in which it acted are counted
// apart (acted_allocs, a frame), and so are those in which the routines' pool grew to a new
// peak (pool_growths).
void BM_RealLevelAllocations(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  LevelScenario scenario(enemies, 30, LevelScenario::Fight::Real);
  if (!Ready(state, scenario)) return;
  int warmUp = 0;
  for (int clean = 0; clean < kRealCleanFramesInARow && warmUp < kRealMostWarmUpFrames; ++warmUp) {
    bench::AllocationCounter::Arm();
    scenario.Frame();
    const long long made = bench::AllocationCounter::Disarm();
    if (!scenario.lastFrameActed()) clean = made == 0 ? clean + 1 : 0;
  }
  state.counters["warm_up_frames"] = warmUp;
  long long steady = 0, steadyFrames = 0, acted = 0, actedFrames = 0, poolGrowths = 0;
  std::string where;
  for (auto _ : state) {
    bench::AllocationCounter::ForgetStacks();
    const std::size_t blocks = rt::SmallBlockPool::blocksMade();
    bench::AllocationCounter::Arm();
    scenario.Frame();
    const long long made = bench::AllocationCounter::Disarm();
    if (scenario.lastFrameActed()) {
      acted += made;
      ++actedFrames;
      continue;
    }
    // The routines' pool reaching a new peak of routines at once (it keeps the peak) is the
    // one growth a long fight still shows now and then: counted apart.
    if (rt::SmallBlockPool::blocksMade() != blocks) {
      ++poolGrowths;
      continue;
    }
    steady += made;
    ++steadyFrames;
    if (made == 0) continue;
    if (where.empty()) where = bench::AllocationCounter::FirstSite() + "; the first stacks:\n" + bench::AllocationCounter::Where(3);
    if (std::getenv("FORTRESS_BENCH_WHERE")) std::fprintf(stderr, "%s", bench::AllocationCounter::Where().c_str());
  }
  state.counters["steady_allocs"] = steadyFrames > 0 ? static_cast<double>(steady) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["acted_allocs"] = actedFrames > 0 ? static_cast<double>(acted) / static_cast<double>(actedFrames) : 0.0;
  state.counters["acted_frames"] = static_cast<double>(actedFrames);
  state.counters["pool_growths"] = static_cast<double>(poolGrowths);
  if (steady > 0)
    bench::BenchCheck::Fail(state, std::to_string(steady) + " heap allocations in " + std::to_string(steadyFrames) +
                                       " steady frames of the real fight, the first at " + where);
}
BENCHMARK(BM_RealLevelAllocations)->Arg(150)->Unit(benchmark::kMicrosecond);

// A drawn frame may allocate a handful (texts that appear for the first time, SDL's own
// needs are its own malloc and not counted here); more fails the benchmark.
constexpr double kDrawnAllocationsBound = 5.0;
// Drawn frames before the measured ones, after the headless warm-up (sprites rasterised at
// the sizes they are drawn, the fight's texts seen once).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDrawnWarmUpFrames = 30;
#else
constexpr int kDrawnWarmUpFrames = 120;
#endif

// Heap allocations in a steady drawn frame of the heaviest level: the same scenario drawn
// into a hidden window by SDL's software renderer (as a phone without a GPU path would).
void BM_HeavyLevelDrawnAllocations(benchmark::State& state) {
  // Drawn off screen where there is no display (tests, CI).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  const int enemies = static_cast<int>(state.range(0));
  LevelScenario scenario(enemies);
  if (!Ready(state, scenario)) return;
  rt::Window::Options options;
  options.hidden = true;
  std::unique_ptr<rt::Window> window = rt::Window::Open(options);
  if (!window) {
    state.SkipWithError("no window could be opened");
    return;
  }
  // The fight's own lists and pools grown first, as for a headless frame.
  const int warmUp = WarmUp(scenario);
  rt::SdlRenderer& renderer = scenario.runtime().System<rt::SdlRenderer>();
  renderer.SetTarget(window->sdlRenderer());
  for (int i = 0; i < kDrawnWarmUpFrames; ++i) scenario.Frame();
  state.counters["bound"] = kDrawnAllocationsBound;
  state.counters["warm_up_frames"] = warmUp + kDrawnWarmUpFrames;
  CountAllocationsPerFrame(state, scenario, kDrawnAllocationsBound, "drawn frames");
  renderer.SetTarget(nullptr);
}
BENCHMARK(BM_HeavyLevelDrawnAllocations)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
