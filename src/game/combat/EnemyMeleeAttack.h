#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/combat/WeaponEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/RaycastHit2D.h"

namespace rt {
class GameObject;
}

/// A ground enemy's close-range blow: it damages up to maxTargetPerHit targets around a
/// check point. The enemy asks AllowAction (off cooldown?), CheckPlayer (a target in reach?)
/// and starts the blow with Action; its animation events land the blow (Check4Hit) and end
/// it (EndCheck4Hit). The wave spawner may replace dealDamage.
class EnemyMeleeAttack : public rt::Behaviour {
 public:
  EnemyMeleeAttack() { ticks_ = false; }

  /// Layers the blow can hit (the fortress, archers).
  rt::LayerMask targetLayer;
  /// Centre of the reach test and of the blow; the own transform when not set.
  rt::Handle<rt::Transform> checkPoint;
  int32_t maxTargetPerHit = 1;
  /// Reach radius; the blow itself reaches 1.2 times as far.
  float radiusCheck = 1.0f;
  float dealDamage = 20.0f;
  /// Chance in percent that a blow is critical (doubled, "CRIT!" shown).
  int32_t criticalPercent = 10;
  /// Cooldown in seconds between blows.
  float meleeRate = 1.0f;
  /// Game time of the last blow start; far in the past, so the first blow can come at once.
  float lastShoot = -999.0f;
  /// Never set true by this component; EndAttack clears it.
  bool isAttacking = false;
  /// Weapon object shown only on melee enemies.
  rt::Handle<rt::GameObject> MeleeObj;
  /// One random clip per struck collider.
  std::vector<rt::AudioClipRef> soundAttacks;
  float soundAttacksVol = 0.5f;
  /// Effect record passed with every blow; none unless set.
  std::shared_ptr<const WeaponEffect> hasWeaponEffect;

  /// True when more than meleeRate seconds of game time have passed since the last blow.
  bool AllowAction() const;
  /// Whether a collider of targetLayer overlaps the reach circle (the facing is not needed).
  bool CheckPlayer(bool _isFacingRight) const;
  /// Starts the cooldown.
  void Action();
  /// The blow lands: damage (with the spread and the critical roll) to the damageable
  /// colliders in 1.2 x radiusCheck, at most maxTargetPerHit of them, and an attack sound
  /// for every collider met until the limit.
  void Check4Hit();
  /// The blow's end: pending calls are cancelled and EndAttack follows 1 second later.
  void EndCheck4Hit();
  void EndAttack() { isAttacking = false; }

 private:
  rt::Vector2 CheckCentre() const;

  /// One list for the blows of every melee attacker, kept from blow to blow so that a blow
  /// allocates nothing once it has grown to the crowd it meets.
  static inline thread_local std::vector<rt::RaycastHit2D> struck_;
};
