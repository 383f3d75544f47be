/*
 * Stores no particles, only the times of Play and Stop, and works out from them whether any would
 * still be alive.
 */
#include "game/fx/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ParticleSystem::Play() {
  playing_ = true;
  stopped_ = false;
  playedAt_ = rt::Time::timeAsDouble();
}

void ParticleSystem::Stop() {
  // A repeated Stop must not move stoppedAt_ later, which would lengthen the particles' life.
  if (!playing_ || stopped_) return;
  stopped_ = true;
  stoppedAt_ = rt::Time::timeAsDouble();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  stopped_ = false;
}

bool ParticleSystem::SelfAlive() const {
  if (!playing_ || !isActiveAndEnabled()) return false;
  if (looping && !stopped_) return true;
  double emissionEnd = playedAt_ + static_cast<double>(duration);
  // A stop counts only if it cuts emission short. Played at 10 with duration 1 and lifetime 1, a
  // stop at 10.4 gives an end at 11.4, one at 11.5 leaves it at 12.
  if (stopped_ && (looping || stoppedAt_ < emissionEnd)) emissionEnd = stoppedAt_;
  return rt::Time::timeAsDouble() < emissionEnd + static_cast<double>(startLifetime);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return SelfAlive();
  for (const ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (system->SelfAlive()) return true;
  return false;
}
