#include <benchmark/benchmark.h>

#include "BenchCheck.h"

// Google Benchmark's own main, except that a benchmark whose own check failed fails the run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return bench::BenchCheck::failures() == 0 ? 0 : 1;
}
