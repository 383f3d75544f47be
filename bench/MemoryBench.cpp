#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "LevelScenario.h"

namespace {

using bench::LevelScenario;

constexpr int kFramesPerSecond = 60;
constexpr int kEnemies = 150;
// How far above its first minute the resident memory may end.
constexpr double kAllowedGrowth = 0.05;

// Resident memory of this process in kB, from the kernel's own count; 0 when unreadable.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Seconds of game time the long run covers: FORTRESS_MEMORY_SECONDS, else `fallback`.
int RunSeconds(int fallback) {
  const char* text = std::getenv("FORTRESS_MEMORY_SECONDS");
  if (text == nullptr || *text == '\0') return fallback;
  const long seconds = std::strtol(text, nullptr, 10);
  return seconds > 0 ? static_cast<int>(seconds) : fallback;
}

// The heaviest level kept going for a long stretch of game time, headless: the resident
// memory after its first minute against the memory at the end. What a frame keeps
// (a record, a cache, a pool that never gives back) shows here as growth; the check fails
// the program when the end is more than 5 % above the first minute.
// Two seconds by default so a quick pass stays quick (the build of the level is most of it); FORTRESS_MEMORY_SECONDS=1800 runs the
// half hour. A run shorter than two minutes takes its reference at half-way and only
// reports (a few seconds are too few for the allocator's pages to settle).
void BM_HeavyLevelMemory(benchmark::State& state) {
  const int seconds = RunSeconds(static_cast<int>(state.range(0)));
  const bool full = seconds >= 120;
  const int referenceFrame = (full ? 60 : seconds / 2) * kFramesPerSecond;
  const int frames = seconds * kFramesPerSecond;
  for (auto _ : state) {
    LevelScenario scenario(kEnemies);
    if (!scenario.ready()) {
      bench::BenchCheck::Fail(state, "the level scenario could not be built: " + scenario.error());
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    long reference = 0;
    long peak = 0;
    int lost = 0;
    // Ten points between the reference and the end, for the shape of any growth.
    const int step = std::max(1, (frames - referenceFrame) / 10);
    std::vector<std::pair<int, long>> points;
    for (int frame = 1; frame <= frames; ++frame) {
      scenario.Frame();
      if (frame == referenceFrame || (frame > referenceFrame && (frame - referenceFrame) % step == 0) || frame == frames) {
        const long rss = ResidentKilobytes();
        if (frame == referenceFrame) reference = rss;
        peak = std::max(peak, rss);
        points.emplace_back(frame, rss);
        std::fprintf(stderr, "memory: %7.1f s of game time  VmRSS %ld kB  (%d enemies, %d archers, %d arrows)\n",
                     static_cast<double>(frame) / kFramesPerSecond, rss, scenario.LiveEnemies(), scenario.LiveArchers(),
                     scenario.ArrowsInFlight());
      }
      if (frame % kFramesPerSecond == 0 && scenario.LiveEnemies() != kEnemies) ++lost;
    }
    const long end = points.empty() ? 0 : points.back().second;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double ratio = reference > 0 ? static_cast<double>(end) / static_cast<double>(reference) : 0.0;
    std::fprintf(stderr, "memory: reference %ld kB at %.0f s, end %ld kB at %d s, peak %ld kB, end/reference %.4f, wall %.1f s\n",
                 reference, static_cast<double>(referenceFrame) / kFramesPerSecond, end, seconds, peak, ratio, wall);
    state.counters["rss_ref_kB"] = static_cast<double>(reference);
    state.counters["rss_end_kB"] = static_cast<double>(end);
    state.counters["ratio"] = ratio;
    state.counters["game_s"] = seconds;
    if (reference == 0) bench::BenchCheck::Fail(state, "VmRSS could not be read from /proc/self/status");
    if (lost > 0) bench::BenchCheck::Fail(state, "the fight thinned: enemies were lost in " + std::to_string(lost) + " seconds of the run");
    if (full && ratio > 1.0 + kAllowedGrowth)
      bench::BenchCheck::Fail(state, "resident memory grew " + std::to_string((ratio - 1.0) * 100.0) + " % after the first minute");
  }
}
BENCHMARK(BM_HeavyLevelMemory)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
