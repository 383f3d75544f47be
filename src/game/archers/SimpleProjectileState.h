#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace rt {
class GameObject;
}

/// Everything of a SimpleProjectile that its flights change, beside the ProjectileState: the
/// bullet derives from it (the fields keep their names), and a bullet or axe handed out
/// again gets it back whole as a fresh one had it. A field a flight changes belongs here.
struct SimpleProjectileState {
  /// Dealt when NewDamage is 0.
  int32_t Damage = 30;
  /// Pooled effect placed where the bullet is removed.
  const rt::Template* DestroyEffect = nullptr;
  /// Seconds before the bullet is removed (or turns back).
  float timeToLive = 3.0f;
  rt::AudioClipRef soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  rt::AudioClipRef soundHitNothing;
  float soundHitNothingVolume = 0.5f;
  /// Created where the bullet is removed when Explosion is set.
  const rt::Template* ExplosionObj = nullptr;
  /// Shown when Explosion is off / on.
  rt::Handle<rt::GameObject> NormalFX;
  rt::Handle<rt::GameObject> DartFX;
  /// The object that moves back and is put away on removal; the bullet's own when not set.
  rt::Handle<rt::GameObject> destroyParent;
  float timeToLiveCounter = 0.0f;
  /// Flying back to the owner.
  bool comeBackToPlayer = false;
  /// Movement and countdown suspended (stop-moving broadcast).
  bool isStop = false;
};
