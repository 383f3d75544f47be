#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace {

// A battlefield's worth of colliders in a row, and the line cast an arrow makes each frame.
void BM_LinecastAcrossTheField(benchmark::State& state) {
  rt::Log::SetEcho(false);
  rt::Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) {
    rt::GameObject& o = runtime.CreateObject("enemy");
    o.transform().SetPosition({static_cast<float>(i) * 0.5f, static_cast<float>(i % 5), 0});
    o.AddComponent<rt::BoxCollider2D>().size = {0.4f, 1.0f};
  }
  float x = 0.0f;
  for (auto _ : state) {
    auto hit = rt::Physics2D::Linecast({x, 10}, {x + 0.3f, -10});
    benchmark::DoNotOptimize(hit);
    x = x > static_cast<float>(state.range(0)) * 0.5f ? 0.0f : x + 0.37f;
  }
}
BENCHMARK(BM_LinecastAcrossTheField)->Arg(50)->Arg(200);

}  // namespace
