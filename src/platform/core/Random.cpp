#include "platform/core/Random.h"

#include <algorithm>

namespace rt {

// PCG32: small, fast, and the same sequence on every platform and standard library.
uint32_t Random::Next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

void Random::InitState(uint32_t seed) {
  state_ = 0;
  Next();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  Next();
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a) < 0
                                        ? static_cast<int64_t>(a) - b
                                        : static_cast<int64_t>(b) - a);
  // Two statements: the order of two calls within one expression is up to the compiler,
  // and the stream must be the same everywhere.
  uint64_t high = Next();
  uint64_t low = Next();
  uint64_t draw = ((high << 32) | low) % span;
  if (a < b) return static_cast<int>(a + static_cast<int64_t>(draw));
  return static_cast<int>(a - static_cast<int64_t>(draw));
}

float Random::value() {
  // 24 bits: every float of the grid, with both 0 and 1 reachable.
  return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
  // In double and clamped: a + (b - a) * t in float can round past b (or a) at the ends.
  double r = static_cast<double>(a) + (static_cast<double>(b) - a) * static_cast<double>(value());
  auto f = static_cast<float>(r);
  return std::clamp(f, std::min(a, b), std::max(a, b));
}

}  // namespace rt
