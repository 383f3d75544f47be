// Times a frame of the heaviest level (bench/LevelScenario) as the benchmark
// BM_HeavyLevelFrame does, the frame's own time only, without Google Benchmark: the web build
// runs it under node (tools/web/measure.sh) beside the native benchmark.
//   fortress_level_timing [ENEMIES [FRAMES]]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "LevelScenario.h"

int main(int argc, char** argv) {
  const int enemies = argc > 1 ? std::atoi(argv[1]) : 150;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
  if (enemies <= 0 || frames <= 0) {
    std::fprintf(stderr, "usage: %s [ENEMIES [FRAMES]]\n", argv[0]);
    return 2;
  }
  bench::LevelScenario scenario(enemies);
  if (!scenario.ready()) {
    std::fprintf(stderr, "the level could not be built: %s\n", scenario.error().c_str());
    return 1;
  }
  // The fight reaches its peak (volleys flying, the zone cast) before it is measured.
  for (int i = 0; i < 120; ++i) scenario.Frame();
  std::chrono::steady_clock::duration framed{};
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    scenario.Frame();
    framed += std::chrono::steady_clock::now() - start;
  }
  const double perFrame = std::chrono::duration<double, std::micro>(framed).count() / frames;
  std::printf("heavy level frame, %d enemies: %.0f us per frame over %d frames\n", enemies, perFrame, frames);
  return 0;
}
