#pragma once

#include <cstdint>
#include <memory>

#include "game/combat/WEAPON_EFFECT.h"
#include "game/combat/WeaponEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

/// Everything of an ArrowProjectile that its flights change, beside the ProjectileState:
/// the arrow derives from it (the fields keep their names), and an arrow handed out again
/// gets it back whole as a fresh arrow had it. A field a flight changes belongs here.
struct ArrowProjectileState {
  /// Shown instead of the flying image after a damaging hit.
  rt::SpriteRef hitImageBlood;
  rt::Handle<rt::SpriteRenderer> arrowImage;
  /// Position at the end of the previous frame.
  rt::Vector2 oldPos{};
  /// Dealt on a hit; drawn anew by Init.
  int32_t Damage = 30;
  /// Pooled effect placed where the arrow is removed.
  const rt::Template* DestroyEffect = nullptr;
  /// Seconds of flight before the arrow is removed.
  float timeToLive = 3.0f;
  rt::AudioClipRef soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  rt::AudioClipRef soundHitNothing;
  float soundHitNothingVolume = 0.5f;
  /// Created where the arrow is removed when Explosion is set.
  const rt::Template* ExplosionObj = nullptr;
  float timeToLiveCounter = 0.0f;
  /// The arrow becomes a child of what it hit, so it moves with it. Never of another
  /// projectile, nor of something the hit deactivated.
  bool parentToHitObject = true;
  /// The arrow has hit or is being removed; its flight work has stopped.
  bool isHit = false;
  rt::Handle<rt::Rigidbody2D> rig;
  /// A critical shot: "CRIT!" floats over what it hits.
  bool criticalDamage = false;
  std::shared_ptr<const WeaponEffect> arrowEffect;
  /// Falling below this height without a hit is a miss, when checkDisableAtYPos is set (an
  /// arrow still rising is never a miss, whatever its height).
  float disableAtYPos = -1.0f;
  /// Whether the miss height applies; Init sets it, so every height (-1 too) is honoured.
  bool checkDisableAtYPos = false;
  /// Effect forced on the receiver (the boost of the moment of the shot).
  WEAPON_EFFECT forceEffect = WEAPON_EFFECT::NONE;
};
