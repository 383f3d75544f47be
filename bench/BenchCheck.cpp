/*
 * Reports a failed check on stderr, stops its benchmark with an error, and keeps a count of
 * failures for the program.
 */
#include "BenchCheck.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

namespace {
int failed = 0;
}

void BenchCheck::Fail(benchmark::State& state, const std::string& message) {
  ++failed;
  std::fprintf(stderr, "CHECK FAILED: %s\n", message.c_str());
  state.SkipWithError("check failed (see above)");
}

int BenchCheck::failures() { return failed; }

}  // namespace bench
