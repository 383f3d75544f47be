#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

/// A ground enemy's throw: a physical projectile (a grenade-like object) launched in an arc
/// by one push. The enemy asks AllowAction and CheckPlayer and starts it with Action; its
/// animation event releases the object (Throw). The wave spawner may replace damage.
class EnemyThrowAttack : public rt::Behaviour {
 public:
  EnemyThrowAttack() { ticks_ = false; }

  /// Launch angle in degrees when facing right; facing left always launches at 135.
  float angleThrow = 60.0f;
  float throwForceMin = 290.0f;
  float throwForceMax = 320.0f;
  /// Spin given to the thrown object.
  float addTorque = 100.0f;
  /// Cooldown in seconds between throws.
  float throwRate = 0.5f;
  /// Damage the thrown object carries.
  float damage = 30.0f;
  /// Where the object is created; the own transform when not set.
  rt::Handle<rt::Transform> throwPosition;
  /// The thrown object: a template with a 2D rigid body and a Projectile.
  const rt::Template* _Grenade = nullptr;
  /// Game time of the last throw start.
  float lastShoot = 0.0f;
  /// Layers the reach test looks for.
  rt::LayerMask targetPlayer;
  /// When true only the fortress counts as a target.
  bool onlyAttackTheFortrest = true;
  /// Centre of the reach test; the own transform when not set.
  rt::Handle<rt::Transform> checkPoint;
  float radiusDetectPlayer = 5.0f;
  /// Never set true by this component.
  bool isAttacking = false;

  /// True when more than throwRate seconds of game time have passed since the last throw.
  bool AllowAction() const;
  /// Whether a target (with onlyAttackTheFortrest, the fortress) is within radiusDetectPlayer.
  bool CheckPlayer() const;
  /// Starts the cooldown, only when there is something to throw.
  void Action();
  /// Creates the object at throwPosition with this damage, turns it to the launch angle and
  /// pushes and spins it once.
  void Throw(bool isFacingRight);

 private:
  /// One list for the reach tests of every thrower, kept from call to call so that a test
  /// allocates nothing once it has grown to the crowd around.
  static inline thread_local std::vector<rt::Collider2D*> near_;
};
