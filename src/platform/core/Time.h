#pragma once

namespace rt {

/// The runtime's clock. Behaviours read time here and never from a system clock, so pause,
/// time scale, repeatable headless runs and tests stay exact. The fixed step is constant.
class Time {
 public:
  /// Scaled seconds since the runtime started.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  /// Scaled length of this frame; inside a fixed step, the fixed step length.
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  /// Unscaled seconds since the runtime started (advances also at time scale 0).
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static int frameCount() { return frameCount_; }
  /// 1 is normal speed, 0 stops scaled time, 2 doubles it.
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

 private:
  friend class Runtime;
  static void Reset();
  static inline double time_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1.0f;
  static inline int frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace rt
