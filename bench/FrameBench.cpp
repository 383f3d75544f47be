/*
 * Times whole frames of a runtime whose objects each make one small rotation, at two object
 * counts.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

class Spinner : public rt::Behaviour {
 public:
  void Update() override { transform().RotateZ(1.0f); }
};

// The cost of one headless frame with a field of simple behaviours.
void BM_HeadlessFrame(benchmark::State& state) {
  rt::Log::SetEcho(false);
  rt::Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) runtime.CreateObject("spinner").AddComponent<Spinner>();
  for (auto _ : state) runtime.RunFrame(1.0f / 60.0f);
  // An item is one object in one frame: 10 frames of 100 objects make 1000, so both sizes' rates
  // compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(1000);

}  // namespace
