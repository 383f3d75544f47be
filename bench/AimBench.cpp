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

}  // namespace
