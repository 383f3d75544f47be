#pragma once

#include <cstdint>

namespace rt {

/// The one global stream of random numbers; seeding it makes a run repeatable.
class Random {
 public:
  static void InitState(uint32_t seed);
  /// Back to the stream the program starts with (a new runtime does this).
  static void Reset() { state_ = kStartState; }
  /// An integer from a to b, b excluded; a when a == b. With b < a: from b (excluded) to a.
  static int Range(int a, int b);
  /// A float from a to b, both ends included.
  static float Range(float a, float b);
  /// A float in [0, 1], both ends included.
  static float value();

 private:
  static uint32_t Next();
  static constexpr uint64_t kStartState = 0x853c49e6748fea9bULL;
  static inline uint64_t state_ = kStartState;
};

}  // namespace rt
