#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchCheck.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameContent.h"
#include "game/level/GameManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The level the balance and soak runs spend most of their time in: a long one of the
// middle of the campaign, with every archer type, spell and boost in play.
constexpr int kLevel = 10;
constexpr unsigned kSeed = 1;
// The player's lists grow to the largest crowd it has seen, a few times a level: more than
// one allocation in this many frames is a look that allocates. A quick pass plays too few
// frames to tell.
constexpr double kAllocationsPerFrame = 0.01;
constexpr benchmark::IterationCount kFramesToJudge = 3000;

// The CPU time of this thread, so a busy machine's waits do not count.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The built-in player's own share of a frame: its look at the screen and its decision,
// timed and counted apart from the frame that follows.
class TimedPlayer : public rt::InputSource {
 public:
  void Poll(std::vector<rt::InputEvent>& out) override {
    const std::chrono::nanoseconds start = ThreadTime();
    bench::AllocationCounter::Arm();
    player.Poll(out);
    allocations += bench::AllocationCounter::Disarm();
    spent += ThreadTime() - start;
  }

  autoplay::AutoPlayer player;
  long long allocations = 0;
  std::chrono::nanoseconds spent{};
};

// A headless play of the level by the built-in player, as `--headless --autoplay` runs it,
// on a save in memory.
struct PlayedLevel {
  PlayedLevel() {
    rt::Store::SetCurrent(&store);
    runtime = std::make_unique<rt::Runtime>();
    rt::Random::InitState(kSeed);
    input.player.KeepLog(false);
    runtime->SetInputSource(&input);
    ready = content::GameContent::Register(*runtime) && content::GameContent::Start(*runtime, kLevel);
  }
  ~PlayedLevel() {
    runtime.reset();
    rt::Store::SetCurrent(nullptr);
  }
  bool Over() const {
    using State = GameManager::GameState;
    return !GameManager::Instance || GameManager::Instance->State == State::Success ||
           GameManager::Instance->State == State::GameOver;
  }

  rt::MemoryStore store;
  TimedPlayer input;
  std::unique_ptr<rt::Runtime> runtime;
  bool ready = false;
};

// Frames (CPU time) of a level played by the built-in player (a new play when one ends): the whole
// frame, the player's part of it (player_us) and the heap allocations the player makes
// (player_allocs, a frame): its looks allocate nothing, its lists only grow now and then.
void BM_AutoPlayerFrame(benchmark::State& state) {
  rt::Log::SetEcho(false);
  rt::Assets::UseFolder(FORTRESS_ASSET_DIR);
  auto level = std::make_unique<PlayedLevel>();
  if (!level->ready) {
    bench::BenchCheck::Fail(state, "the level could not be started");
    return;
  }
  std::chrono::nanoseconds player{};
  long long allocations = 0;
  long long presses = 0;
  bench::AllocationCounter::ForgetStacks();
  for (auto _ : state) {
    level->runtime->RunFrame(kFrame);
    if (!level->Over()) continue;
    state.PauseTiming();
    player += level->input.spent;
    allocations += level->input.allocations;
    presses += level->input.player.pressCount();
    level.reset();
    level = std::make_unique<PlayedLevel>();
    state.ResumeTiming();
  }
  player += level->input.spent;
  allocations += level->input.allocations;
  presses += level->input.player.pressCount();
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["player_us"] = std::chrono::duration<double, std::micro>(player).count() / frames;
  state.counters["player_allocs"] = static_cast<double>(allocations) / frames;
  state.counters["presses"] = static_cast<double>(presses);
  if (std::getenv("FORTRESS_BENCH_WHERE") && allocations > 0)
    std::fprintf(stderr, "%s", bench::AllocationCounter::Where().c_str());
  if (state.iterations() >= kFramesToJudge && static_cast<double>(allocations) / frames > kAllocationsPerFrame)
    bench::BenchCheck::Fail(state, "the built-in player allocated " + std::to_string(allocations) + " times in " +
                                       std::to_string(state.iterations()) + " frames, most at " +
                                       bench::AllocationCounter::FirstSite());
}
BENCHMARK(BM_AutoPlayerFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
