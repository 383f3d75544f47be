#pragma once

#include <cstdint>

#include "platform/core/Vector2.h"

/// The archers' launch-angle search. Starting at the line of sight, it samples the arrow's
/// arc in closed form for each angle and raises the arc one step at a time while the closest
/// approach to the aim point keeps improving; the answer is the first angle that is no
/// better than the one before it.
///
/// The search is bounded: an arc ends where it falls below both its previous sample and the
/// aim point, which with downward gravity happens within a number of samples known up front;
/// the search gives up after a full turn of angles. Settings under which an arc never falls
/// (no downward gravity, no speed, no sampling step) or that would need more than
/// kMaxSamplesPerArc samples or kMaxAngles angles are answered with the line of sight, and
/// `bounded` tells the caller so.
class BallisticAim {
 public:
  static constexpr int32_t kMaxSamplesPerArc = 200000;
  static constexpr int32_t kMaxAngles = 4000;

  struct Shot {
    rt::Vector2 launch{};
    rt::Vector2 aim{};
    /// Launch speed.
    float force = 20.0f;
    /// The world's vertical gravity and the arrow's factor on it.
    float gravityY = -9.81f;
    float gravityScale = 3.5f;
    /// The physics step in seconds, and the sampling step in physics steps.
    float physicsStep = 0.02f;
    float stepCheck = 0.1f;
    /// Angle increment in degrees; raised toward the aim point's side.
    float stepAngle = 1.0f;
    bool targetRight = true;
  };

  struct Result {
    /// Degrees, counter-clockwise from +x.
    float angle = 0.0f;
    /// False when the search could not run and the line of sight was taken.
    bool bounded = true;
    /// The latest sampled point.
    rt::Vector2 lastSample{};
    int32_t angles = 0;
  };

  /// atan2 of the vector in degrees.
  static float ToAngle(rt::Vector2 v);
  /// The unit vector of an angle in degrees.
  static rt::Vector2 ToVector(float degrees);

  static Result Solve(const Shot& shot);

  /// The search over angles alone: from `start`, step by `step` while `closest` (the closest
  /// approach of an angle) strictly improves, at most `maxAngles` angles. `ended` tells
  /// whether it ended by itself.
  template <class Closest>
  static float SearchAngles(float start, float step, int32_t maxAngles, Closest&& closest, bool& ended) {
    float previous = 2147483648.0f;
    float angle = start;
    for (int32_t i = 0; i < maxAngles; ++i) {
      const float current = closest(angle);
      if (!(current < previous)) {
        ended = true;
        return angle;
      }
      previous = current;
      angle += step;
    }
    ended = false;
    return angle;
  }
};
