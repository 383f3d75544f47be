#pragma once

#include "game/combat/Enemy.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class Controller2D;
class EnemyCallMinion;
class EnemyMeleeAttack;
class EnemyRangeAttack;
class EnemyThrowAttack;
class SpawnItemHelper;

/// The behaviour of every ground enemy: it walks along the ground toward its targets with a
/// smoothed speed and gravity, pauses at its first sighting of a target, stops to attack
/// through the one attack component on its object whenever that attack is ready and has a
/// target in reach, reacts to hits and stuns, and dies and leaves the battlefield.
///
/// The blow, throw, shot and minion call happen in animation events of its clips:
/// "AnimMeleeAttackStart", "AnimMeleeAttackEnd", "AnimThrow", "AnimShoot", "CallMinion",
/// "AnimCallMinion" and "SetForce". A dead enemy ignores them all.
class SmartEnemyGrounded : public Enemy {
 public:
  /// While true the enemy does not move; nothing sets it true.
  bool isSocking = false;
  /// Set by the first Die; every later Die does nothing.
  bool isDead = false;
  /// Units per second (x horizontal, y vertical, z always 0).
  rt::Vector3 velocity{};
  /// (1, 0) or (-1, 0); set before the first frame and negated by Flip.
  rt::Vector2 _direction{-1.0f, 0.0f};
  rt::Handle<Controller2D> controller;
  float velocityXSmoothing = 0.0f;
  /// Attacks are considered only while true.
  bool allowCheckAttack = true;
  rt::Handle<EnemyRangeAttack> rangeAttack;
  rt::Handle<EnemyMeleeAttack> meleeAttack;
  rt::Handle<EnemyThrowAttack> throwAttack;
  rt::Handle<EnemyCallMinion> callMinion;
  rt::Handle<SpawnItemHelper> spawnItem;
  /// Below this height the enemy has fallen off the battlefield and is removed, so a fall
  /// cannot hold a level open.
  float removeBelowY = -30.0f;

  SmartEnemyGrounded();

  /// The base's first frame, then the controller, the facing of startBehavior, the attack
  /// components and the item dropper. An attackType whose component is missing becomes NONE,
  /// with one error in the log.
  void Start() override;
  /// The base's frame, the animation parameters, and the probe while walking in play.
  void Update() override;
  /// Movement and the attack check, while the level is being played.
  void LateUpdate() override;

  void DetectPlayer(float delayChase) override { Enemy::DetectPlayer(delayChase); }
  /// No reaction while not playing or stunned; the base's hit, then (alive) the "hit"
  /// trigger, a drop when spawnWhenHit, and a push-back when asked.
  void Hit(rt::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
  /// velocity = force; the stun time is not used.
  void KnockBack(rt::Vector2 force, float stunningTime) override;
  /// Once: the base's death, pending calls cancelled, box colliders off, the drop, "isDead",
  /// then removal (at once, by the burn's end, or after the "Die" clip and 2 seconds).
  void Die() override;
  void Stun(float time) override { StunFor(time); }
  void StunManuallyOn() override { StunHold(); }
  void StunManuallyOff() override { StunRelease(); }

  /// Turns about (only before the first frame, to match startBehavior).
  void Flip();
  /// Starts the attack of attackType when it is ready and has a target in reach, or walks
  /// again when it is ready and nothing is in reach.
  void CheckAttack();
  void HandleAnimation();
  /// Starts a minion call when the minion component allows one: trigger "callMinion", no
  /// attack checks, state ATTACK. Attack checks come back 2 seconds after the call ends, and
  /// at the latest after the call's clip and those 2 seconds, should the call's end never come.
  void CallMinion();
  /// Attack checks allowed again; a minion call's stand ends unless an attack is running.
  void AllowCheckAttack();
  void SetForce(float x, float y) { velocity = {x, y, 0.0f}; }

  void AnimMeleeAttackStart();
  void AnimMeleeAttackEnd();
  void AnimThrow();
  void AnimShoot();
  void AnimCallMinion();

 private:
  /// Whether the attack component of attackType is in the middle of an attack.
  bool AttackInProgress() const;
};
