#pragma once

#include <cstdint>
#include <memory>

#include "game/archers/Projectile.h"
#include "game/archers/SimpleProjectileState.h"
#include "game/combat/ICanTakeDamage.h"
#include "game/level/IListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace rt {
class GameObject;
}

/// The bullet of enemies' ranged attacks: flies straight at Speed, reacts to trigger contacts
/// through the base's sorting and is removed at once on any hit or when its time runs out
/// (or, with the return flight, flies back to its owner). Bullets come from the pool: every
/// hand-out (activation or Initialize) starts a fresh flight. Thrown axes come from
/// ProjectileReuse instead: one handed out there is given back when it is removed or
/// deactivated. The bullet is on the "EnemyShot" layer (see Projectile) and needs a trigger
/// collider on a kinematic body.
class SimpleProjectile : public Projectile, public SimpleProjectileState, public ICanTakeDamage, public IListener {
 public:
  /// Closer than this to its owner, a returning bullet is put away.
  static constexpr float kBackHomeDistance = 0.26f;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  /// One handed out by ProjectileReuse goes back there, whoever deactivated it.
  void OnDisable() override;

  /// Hit by something (an arrow): the miss sound, and removed.
  void TakeDamage(float damage, rt::Vector2 force, rt::Vector2 hitPoint, rt::GameObject* instigator, BODYPART bodyPart,
                  std::shared_ptr<const WeaponEffect> weaponEffect, WEAPON_EFFECT forceEffect) override;

  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

 protected:
  /// A new flight for a bullet handed out again.
  void OnInitialized() override { ResetFlight(); }
  void OnCollideTakeDamage(rt::Collider2D& other, ICanTakeDamage& receiver) override;
  void OnCollideOther(rt::Collider2D& other) override;
  void RememberFresh() override;
  /// Also shows the effect of the coming flight on its first frame, as the start hook (which
  /// a renewed bullet does not get again) does.
  void Renew() override;

 private:
  void ShowEffect();
  void ResetFlight();
  /// The pooled effect, the explosion, and the bullet (destroyParent) put away.
  void Remove();
  rt::GameObject& Parent();

  /// The state as a fresh bullet has it (see Renew).
  SimpleProjectileState freshBullet_;
  bool effectPending_ = false;
};
