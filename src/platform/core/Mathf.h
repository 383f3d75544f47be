#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rt {

/// Small numeric helpers shared by the runtime and the game.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;

  static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
  static int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
  static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
  /// Interpolation with t clamped to 0..1.
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float MoveTowards(float current, float target, float maxDelta);
  static bool Approximately(float a, float b);
  /// The critically damped approach of `current` toward `target`; `velocity` is the
  /// running rate kept by the caller.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  /// a + b held to the range of int: a count of coins, experience or items that has reached
  /// the largest int stays there instead of turning negative.
  static int AddClamped(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  /// a - b held to the range of int (a health struck by the largest blow stays an int).
  static int SubtractClamped(int a, int b) {
    const int64_t difference = static_cast<int64_t>(a) - b;
    return static_cast<int>(
        std::clamp<int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  /// The integer part of v (truncated toward zero), held to the range of int; NaN is 0. A
  /// plain cast of a float beyond int's range has no defined result.
  static int TruncateClamped(float v) {
    if (std::isnan(v)) return 0;
    // 2^31 is exact as a float; every float below it truncates into int's range.
    constexpr float kLimit = 2147483648.0f;
    if (v >= kLimit) return std::numeric_limits<int>::max();
    if (v <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }
};

}  // namespace rt
