#include <benchmark/benchmark.h>

#include "game/archers/BallisticAim.h"

namespace {

// One archer's launch-angle search per iteration, at the archer's default settings, from
// the wall toward an enemy near the wall's foot, mid-field and at the far end of the field.
void BM_LaunchAngleSearch(benchmark::State& state) {
  BallisticAim::Shot shot;
  shot.launch = {-6.0f, 1.5f};
  shot.aim = {-6.0f + static_cast<float>(state.range(0)), -1.9f};
  int angles = 0;
  for (auto _ : state) {
    const BallisticAim::Result result = BallisticAim::Solve(shot);
    benchmark::DoNotOptimize(result);
    angles = result.angles;
  }
  state.counters["angles"] = angles;
}
BENCHMARK(BM_LaunchAngleSearch)->ArgName("distance")->Arg(3)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

// Thirty archers aiming in one frame, as on a full wall: each from its own place on the
// wall's towers and walls at its own enemy, from the wall's foot to the far end. The
// counter gives the cost per search, to hold against the single search above: the searches
// share nothing, so thirty cost thirty times one, each within the single figure of its
// distance. (The searches a second: one over it is the cost of one.)
void BM_LaunchAngleSearchThirtyArchers(benchmark::State& state) {
  constexpr int kArchers = 30;
  BallisticAim::Shot shots[kArchers];
  for (int i = 0; i < kArchers; ++i) {
    shots[i].launch = {-7.5f + 0.1f * static_cast<float>(i), 0.6f + 0.05f * static_cast<float>(i % 10)};
    const float distance = 3.0f + 21.0f * static_cast<float>(i) / static_cast<float>(kArchers - 1);
    shots[i].aim = {shots[i].launch.x + distance, -1.9f};
  }
  for (auto _ : state)
    for (const BallisticAim::Shot& shot : shots) {
      const BallisticAim::Result result = BallisticAim::Solve(shot);
      benchmark::DoNotOptimize(result);
    }
  state.counters["searches"] = benchmark::Counter(kArchers, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LaunchAngleSearchThirtyArchers)->Unit(benchmark::kMicrosecond);

}  // namespace
