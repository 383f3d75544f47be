#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/combat/WeaponEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Vector3.h"

namespace rt {
class GameObject;
}

/// A ground enemy's ranged attack: it finds the horizontally nearest damageable target in a
/// circle and fires volleys of pooled bullets at it, straight ahead or aimed. The enemy asks
/// AllowAction and CheckPlayer and starts it with Action; its animation event fires the
/// volley (Shoot). The wave spawner, or the enemy's upgrade record, may replace damage.
class EnemyRangeAttack : public rt::Behaviour {
 public:
  EnemyRangeAttack() { ticks_ = false; }

  /// Layers of possible targets (the fortress, archers).
  rt::LayerMask enemyLayer;
  /// Centre of the target search; the own transform when not set.
  rt::Handle<rt::Transform> checkPoint;
  /// Aim each bullet at the chosen target instead of straight ahead.
  bool aimTarget = false;
  rt::Vector2 aimTargetOffset{0.0f, 0.5f};
  /// Muzzle used when shootingPoint is not set.
  rt::Handle<rt::Transform> firePoint;
  /// Muzzle, and the origin of the aiming vector.
  rt::Handle<rt::Transform> shootingPoint;
  rt::AudioClipRef soundShoot;
  float soundShootVolume = 0.5f;
  /// Nominal bullet damage; each bullet deals 0.9 to 1.1 times it.
  float damage = 30.0f;
  /// Search radius, in front and behind.
  float detectDistance = 5.0f;
  /// The bullet template, taken from the pool.
  const rt::Template* bullet = nullptr;
  /// Cooldown in seconds between volleys.
  float shootingRate = 1.0f;
  int32_t multiShoot = 1;
  /// Seconds between the bullets of a volley.
  float multiShootRate = 0.2f;
  /// Game time the last volley was started.
  float lastShoot = 0.0f;
  /// Weapon object shown only on ranged enemies.
  rt::Handle<rt::GameObject> GunObj;
  /// True from Action until EndAttack.
  bool isAttacking = false;
  /// Effect record given to every bullet; none unless set (or taken from the upgrade record).
  std::shared_ptr<const WeaponEffect> hasWeaponEffect;
  /// Position of the target chosen by the last successful CheckPlayer.
  rt::Vector3 _target{};

  /// Takes the weapon record of the enemy's upgrade record, when it has one.
  void Start() override;

  /// True when more than shootingRate seconds of game time have passed since the last volley.
  bool AllowAction() const;
  /// Chooses the horizontally nearest damageable target within detectDistance (the first
  /// returned wins a tie); true when one was found by this call.
  bool CheckPlayer(bool isFacingRight);
  /// Starts the cooldown and the attack. Should the volley never be fired (its animation was
  /// cut short), the attack still ends after the volley's time plus one second.
  void Action();
  /// Starts the volley: multiShoot bullets multiShootRate apart, each with its shot sound;
  /// EndAttack follows 1 second after the last.
  void Shoot(bool isFacingRight);
  void EndAttack() { isAttacking = false; }

  /// Seconds a volley keeps the attack going from its first bullet to EndAttack.
  float AttackTime() const;

 private:
  rt::Routine Volley(bool isFacingRight);

  /// One list for the searches of every ranged attacker, kept from call to call so that a
  /// search allocates nothing once it has grown to the crowd around.
  static inline thread_local std::vector<rt::Collider2D*> near_;
};
