#include "game/archers/BallisticAim.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

float BallisticAim::ToAngle(rt::Vector2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

rt::Vector2 BallisticAim::ToVector(float degrees) {
  const float r = degrees * rt::Mathf::Deg2Rad;
  return {std::cos(r), std::sin(r)};
}

namespace {

/// How many samples an arc of launch speed `speed` can take before it has fallen below both
/// its apex and the aim point, with a margin for rounding; negative when it never does.
double SampleBound(const BallisticAim::Shot& shot, double accel, double sampleTime) {
  const double vy = shot.force;  // no arc rises faster than straight up
  const double drop = std::fabs(static_cast<double>(shot.launch.y) - shot.aim.y);
  // Time to climb to the highest apex and fall back to below the lower of launch and aim.
  const double up = vy / -accel;
  const double apexRise = vy * vy / (-2.0 * accel);
  const double down = std::sqrt(2.0 * (apexRise + drop) / -accel);
  return 2.0 * (up + down) / sampleTime + 64.0;
}

}  // namespace

BallisticAim::Result BallisticAim::Solve(const Shot& shot) {
  Result result;
  const rt::Vector2 P = shot.launch;
  const rt::Vector2 T = shot.aim;
  const float lineOfSight = ToAngle(T - P);
  result.angle = lineOfSight;

  const float accel = shot.gravityY * shot.gravityScale;
  const float sampleTime = shot.physicsStep * shot.stepCheck;
  const double bound = SampleBound(shot, accel, sampleTime);
  const bool falls = accel < 0.0f && sampleTime > 0.0f && shot.force > 0.0f && std::isfinite(bound);
  if (!falls || bound > kMaxSamplesPerArc) {
    result.bounded = false;
    return result;
  }
  const auto maxSamples = static_cast<int32_t>(bound);
  const float h = shot.physicsStep;
  const float s = shot.stepCheck;
  const float half = 0.5f * shot.gravityY * shot.gravityScale;
  bool arcsEnded = true;

  // The closest approach of an arc: the least squared distance is kept and its root taken
  // once (the root keeps order, so it is the least distance, to the bit), not one root a
  // sample; the far start value stands when nothing comes nearer.
  constexpr float kFar = 2147483648.0f;
  auto closest = [&](float angle) {
    const rt::Vector2 v = ToVector(angle) * shot.force;
    float bestSquared = kFar * kFar;
    rt::Vector2 previous = P;
    rt::Vector2 sample = P;
    bool ended = false;
    for (int32_t k = 0; k < maxSamples; ++k) {
      const float tau = h * s * static_cast<float>(k);
      sample = {P.x + v.x * tau, P.y + v.y * tau + half * tau * tau};
      bestSquared = std::min(bestSquared, (sample - T).SqrMagnitude());
      if (sample.y < previous.y && sample.y < T.y) {
        ended = true;
        break;
      }
      previous = sample;
    }
    if (maxSamples > 0) result.lastSample = sample;
    if (!ended) arcsEnded = false;
    return std::min(kFar, std::sqrt(bestSquared));
  };

  const float step = shot.targetRight ? shot.stepAngle : -shot.stepAngle;
  const float turn = std::fabs(shot.stepAngle) > 0.0f ? 360.0f / std::fabs(shot.stepAngle) + 2.0f : 2.0f;
  const int32_t maxAngles = turn < static_cast<float>(kMaxAngles) ? static_cast<int32_t>(turn) : kMaxAngles;
  bool ended = false;
  int32_t tried = 0;
  const float angle = SearchAngles(
      lineOfSight, step, maxAngles,
      [&](float a) {
        ++tried;
        return closest(a);
      },
      ended);
  result.angles = tried;
  if (!ended || !arcsEnded) {
    result.bounded = false;
    result.angle = lineOfSight;
    return result;
  }
  result.angle = angle;
  return result;
}
