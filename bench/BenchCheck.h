#pragma once

#include <string>

namespace benchmark {
class State;
}

namespace bench {

/// A benchmark's own check of what it measured (no allocation in a steady frame, cost
/// growing no faster than the count, ...). A failed check marks the benchmark with the
/// message and makes the benchmark program exit with a failure.
class BenchCheck {
 public:
  static void Fail(benchmark::State& state, const std::string& message);
  /// How many checks failed in this run of the program.
  static int failures();
};

}  // namespace bench
