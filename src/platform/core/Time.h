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
  /// 1 is normal speed, 0 stops scaled time, 2 doubles it. 0 while time is held.
  static float timeScale() { return holds_ > 0 ? 0.0f : timeScale_; }
  /// While time is held this is the scale that applies once every hold is released.
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  /// Scaled time stands still from Hold until as many Releases: for something that covers
  /// the whole game (an advert) and must keep it stopped whatever the game sets meanwhile,
  /// a scene load's teardown included. The scale last set stands after the last release.
  static void Hold() { ++holds_; }
  static void Release() {
    if (holds_ > 0) --holds_;
  }
  static bool isHeld() { return holds_ > 0; }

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
  static inline int holds_ = 0;
  static inline int frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace rt
