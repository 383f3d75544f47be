/*
 * Runs a ground enemy whose walking, standing and attacking are tied together by enemyState and
 * velocity. Update feeds the animator and probes for a target; LateUpdate then moves the body and,
 * once a target is detected, runs CheckAttack. That calls the attack component's Action and
 * triggers a clip, and the shot, blow or throw follows when the clip's event reaches a handler
 * registered in the constructor. A minion call suspends the attack checks through allowCheckAttack
 * until a delayed AllowCheckAttack restores them.
 */
#include "game/combat/SmartEnemyGrounded.h"

#include <cmath>
#include <string>

#include "game/combat/EnemyCallMinion.h"
#include "game/combat/EnemyMeleeAttack.h"
#include "game/combat/EnemyRangeAttack.h"
#include "game/combat/EnemyThrowAttack.h"
#include "game/combat/GroundMotion.h"
#include "game/combat/SpawnItemHelper.h"
#include "game/fx/AnimationHelper.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/physics/Controller2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
// Counted from the AnimCallMinion event, or added to the clip length in the fallback that
// CallMinion schedules.
constexpr float kAllowCheckAttackDelay = 2.0f;
constexpr float kBodyLies = 2.0f;

// False as well when there is no GameManager, so without one the enemy neither probes, moves nor
// attacks.
bool Playing() { return GameManager::Instance && GameManager::Instance->State == GameManager::GameState::Playing; }

const char* AttackName(ATTACKTYPE type) {
  switch (type) {
    case ATTACKTYPE::RANGE: return "EnemyRangeAttack";
    case ATTACKTYPE::MELEE: return "EnemyMeleeAttack";
    case ATTACKTYPE::THROW: return "EnemyThrowAttack";
    case ATTACKTYPE::NONE: break;
  }
  return "";
}
}  // namespace

SmartEnemyGrounded::SmartEnemyGrounded() {
  SetEventHandler("AnimMeleeAttackStart", [this] { AnimMeleeAttackStart(); });
  SetEventHandler("AnimMeleeAttackEnd", [this] { AnimMeleeAttackEnd(); });
  SetEventHandler("AnimThrow", [this] { AnimThrow(); });
  SetEventHandler("AnimShoot", [this] { AnimShoot(); });
  SetEventHandler("CallMinion", [this] { CallMinion(); });
  SetEventHandler("AnimCallMinion", [this] { AnimCallMinion(); });
  // The event carries one float and one integer, so x may be fractional while y is a whole number.
  SetEventHandler("SetForce", [this](const rt::EventArgument& argument) {
    SetForce(argument.floatValue, static_cast<float>(argument.intValue));
  });
}

// ---- First frame ---------------------------------------------------------------------------

void SmartEnemyGrounded::Start() {
  Enemy::Start();
  controller = GetComponent<Controller2D>();
  _direction = isFacingRight() ? rt::Vector2{1.0f, 0.0f} : rt::Vector2{-1.0f, 0.0f};
  // _direction has just been taken from the facing, so a mismatch needs one turn: an enemy facing
  // left with WALK_RIGHT goes from (-1, 0) to (1, 0). Other start behaviours keep the facing they
  // have.
  if ((_direction.x > 0.0f && startBehavior == STARTBEHAVIOR::WALK_LEFT) ||
      (_direction.x < 0.0f && startBehavior == STARTBEHAVIOR::WALK_RIGHT))
    Flip();
  isSocking = false;
  isPlaying = true;
  if (controller) controller->collisions.faceDir = 1;

  rangeAttack = GetComponent<EnemyRangeAttack>();
  meleeAttack = GetComponent<EnemyMeleeAttack>();
  throwAttack = GetComponent<EnemyThrowAttack>();
  callMinion = GetComponent<EnemyCallMinion>();
  // Both weapon objects are set here, so an enemy carrying both components shows just the one that
  // fits attackType.
  if (rangeAttack && rangeAttack->GunObj) rangeAttack->GunObj->SetActive(attackType == ATTACKTYPE::RANGE);
  if (meleeAttack && meleeAttack->MeleeObj) meleeAttack->MeleeObj->SetActive(attackType == ATTACKTYPE::MELEE);

  // An enemy without the component its attack needs would stand in ATTACK for ever; it walks
  // as an enemy without attack instead, and the data fault is told once per kind.
  const bool missing = (attackType == ATTACKTYPE::RANGE && !rangeAttack) ||
                       (attackType == ATTACKTYPE::MELEE && !meleeAttack) ||
                       (attackType == ATTACKTYPE::THROW && !throwAttack);
  // CheckAttack uses the component of attackType without a null test and relies on this change to
  // NONE.
  if (missing) {
    const std::string message = "SmartEnemyGrounded: '" + gameObject().name + "' has no " + AttackName(attackType) +
                                "; it is treated as an enemy without attack";
    // The message text is the key for the count, so enemies sharing a name and attack type log it
    // once between them.
    if (rt::Log::Count(rt::LogLevel::Error, message) == 0) rt::Log::Error(message);
    attackType = ATTACKTYPE::NONE;
  }

  spawnItem = GetComponent<SpawnItemHelper>();
  if (upgradedCharacterID && rangeAttack) rangeAttack->damage = upgradedCharacterID->UpgradeRangeDamage();
}

void SmartEnemyGrounded::Flip() {
  // The facing passed is the one before the turn, which is what GroundMotion::Flip expects.
  GroundMotion::Flip(transform(), _direction, isFacingRight());
}

// ---- Every frame ---------------------------------------------------------------------------

void SmartEnemyGrounded::Update() {
  Enemy::Update();
  HandleAnimation();
  // Returning here keeps velocity.x, which LateUpdate smooths from frame to frame. In any other
  // state, or out of play, it is zeroed below, so the enemy stops at once instead of gliding to a
  // halt.
  if (enemyState == ENEMYSTATE::WALK && Playing()) {
    if (checkTarget && checkTarget->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(delayChasePlayerWhenDetect);
    return;
  }
  velocity.x = 0.0f;
}

void SmartEnemyGrounded::HandleAnimation() {
  AnimSetFloat("speed", std::fabs(velocity.x));
  // The comparison is strict: moving at exactly walkSpeed still counts as walking.
  AnimSetBool("isRunning", std::fabs(velocity.x) > walkSpeed);
  AnimSetBool("isStunning", isStunning);
}

void SmartEnemyGrounded::LateUpdate() {
  if (!Playing()) return;
  // This deactivates the object without going through Die, so there is no drop and no death
  // animation.
  if (transform().position().y < removeBelowY) {
    // Fallen off the battlefield: gone for the spawner, as if removed after death.
    gameObject().SetActive(false);
    return;
  }
  // The whole velocity is cleared and Walk is skipped, so gravity does not act either; a shocked
  // enemy in the air hangs there until the effect ends.
  if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
    velocity = {};
    return;
  }
  float target = isStopping ? 0.0f : _direction.x * moveSpeed;
  // Only the horizontal target becomes 0. Walk still runs below, so a frozen, stunned or attacking
  // enemy keeps falling and landing.
  if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE || isStunning) target = 0.0f;

  if (controller) {
    GroundMotion::Step step;
    step.targetSpeed = target;
    step.gravity = gravity;
    step.directionX = _direction.x;
    step.multipleSpeed = multipleSpeed;
    step.facingRight = isFacingRight();
    step.deltaTime = rt::Time::deltaTime();
    GroundMotion::Walk(*controller, velocity, velocityXSmoothing, step);
  }

  // Checked after the move, so reach is measured from this frame's position. A frozen enemy starts
  // no attack.
  if (isPlaying && isPlayerDetected && allowCheckAttack && enemyEffect != ENEMYEFFECT::FREEZE) CheckAttack();
}

// ---- Attacks -------------------------------------------------------------------------------

void SmartEnemyGrounded::CheckAttack() {
  // Returns a standing enemy to WALK unless its attack is still running. Testing for ATTACK first
  // leaves every other state untouched.
  auto revert = [this](bool attacking) {
    if (!attacking && enemyState == ENEMYSTATE::ATTACK) enemyState = ENEMYSTATE::WALK;
  };
  switch (attackType) {
    case ATTACKTYPE::RANGE:
      // Leaving before the state is touched keeps a reloading shooter standing in ATTACK; it walks
      // again only when a check made after the cooldown finds nobody in reach.
      if (!rangeAttack->AllowAction()) return;
      // ATTACK is set before the search, and a search that finds nobody undoes it through revert
      // in the same call, unless a volley is still running.
      enemyState = ENEMYSTATE::ATTACK;
      if (rangeAttack->CheckPlayer(isFacingRight())) {
        rangeAttack->Action();
        AnimSetTrigger("shoot");
        DetectPlayer(0.0f);
        return;
      }
      revert(rangeAttack->isAttacking);
      return;
    case ATTACKTYPE::MELEE:
      if (!meleeAttack->AllowAction()) return;
      if (meleeAttack->CheckPlayer(isFacingRight())) {
        // Unlike the other two attacks, melee enters ATTACK only once a target is in reach, so a
        // miss leaves a walking enemy walking.
        enemyState = ENEMYSTATE::ATTACK;
        meleeAttack->Action();
        AnimSetTrigger("melee");
        return;
      }
      revert(meleeAttack->isAttacking);
      return;
    case ATTACKTYPE::THROW:
      if (!throwAttack->AllowAction()) return;
      enemyState = ENEMYSTATE::ATTACK;
      if (throwAttack->CheckPlayer()) {
        throwAttack->Action();
        AnimSetTrigger("throw");
        return;
      }
      revert(throwAttack->isAttacking);
      return;
    case ATTACKTYPE::NONE:
      // Without an attack nothing ends a stand but this: a minion caller walks on.
      revert(false);
      return;
  }
}

// Tests the component for null, unlike CheckAttack, and answers false for an enemy without attack.
bool SmartEnemyGrounded::AttackInProgress() const {
  switch (attackType) {
    case ATTACKTYPE::RANGE: return rangeAttack && rangeAttack->isAttacking;
    case ATTACKTYPE::MELEE: return meleeAttack && meleeAttack->isAttacking;
    case ATTACKTYPE::THROW: return throwAttack && throwAttack->isAttacking;
    case ATTACKTYPE::NONE: break;
  }
  return false;
}

void SmartEnemyGrounded::CallMinion() {
  if (isDead || !isPlaying || !callMinion || !callMinion->CanCallMinion()) return;
  AnimSetTrigger("callMinion");
  // With the checks off, CheckAttack cannot turn the ATTACK state set next back into WALK while
  // the call's clip plays.
  allowCheckAttack = false;
  enemyState = ENEMYSTATE::ATTACK;
  // Should the call's end never come (its clip cut short), the stand still ends.
  const float callTime = AnimationHelper::getAnimationLength(anim.Get(), "CallMinion");
  // A fallback timed from the start of the call: a 1.5 second clip gives 3.5 seconds. If
  // AnimCallMinion arrives after 1 second, it replaces this with its own delay and the checks
  // return at 3 seconds.
  CallLater("AllowCheckAttack", callTime + kAllowCheckAttackDelay, [this] { AllowCheckAttack(); });
}

void SmartEnemyGrounded::AllowCheckAttack() {
  allowCheckAttack = true;
  // Once a target has been seen the attack check decides from the next frame on: it keeps a
  // reloading attacker where it stands and lets it walk when nothing is in reach. Only a
  // caller whose attack check never runs (no target seen yet, or no attack) would stand in
  // ATTACK for ever after its call.
  const bool checkDecides = isPlayerDetected && attackType != ATTACKTYPE::NONE;
  if (enemyState == ENEMYSTATE::ATTACK && !checkDecides && !AttackInProgress()) enemyState = ENEMYSTATE::WALK;
}

void SmartEnemyGrounded::AnimMeleeAttackStart() {
  if (!isDead && meleeAttack) meleeAttack->Check4Hit();
}

void SmartEnemyGrounded::AnimMeleeAttackEnd() {
  if (!isDead && meleeAttack) meleeAttack->EndCheck4Hit();
}

void SmartEnemyGrounded::AnimThrow() {
  if (!isDead && throwAttack) throwAttack->Throw(isFacingRight());
}

void SmartEnemyGrounded::AnimShoot() {
  if (!isDead && rangeAttack) rangeAttack->Shoot(isFacingRight());
}

void SmartEnemyGrounded::AnimCallMinion() {
  if (isDead || !callMinion) return;
  callMinion->CallMinion(isFacingRight());
  // The fallback has to go first; left pending, it could fire during a later minion call and allow
  // attack checks too early.
  CancelCall("AllowCheckAttack");
  CallLater("AllowCheckAttack", kAllowCheckAttackDelay, [this] { AllowCheckAttack(); });
}

// ---- Hits ----------------------------------------------------------------------------------

void SmartEnemyGrounded::Hit(rt::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) {
  // A stunned enemy skips the base's hit as well, so it gets no trigger, drop or push.
  if (!isPlaying || isStunning) return;
  Enemy::Hit(force, pushBack, knockDownRagdoll, shock);
  // Tested after the base's hit, so an enemy that is dead by then shows no hit reaction and drops
  // nothing here.
  if (isDead) return;
  AnimSetTrigger("hit");
  if (spawnItem && spawnItem->spawnWhenHit) spawnItem->Spawn();
  // A knock-down takes precedence: even with pushBack set, velocity stays as it was.
  if (knockDownRagdoll) return;
  // Replaces the velocity instead of adding to it; the next Walk smooths x from this value back
  // toward the target speed.
  if (pushBack) velocity = {force.x, force.y, 0.0f};
}

void SmartEnemyGrounded::KnockBack(rt::Vector2 force, float /*stunningTime*/) { velocity = {force.x, force.y, 0.0f}; }

// ---- Death ---------------------------------------------------------------------------------

void SmartEnemyGrounded::Die() {
  // Keeps a second call from spawning the death drop again or scheduling another removal.
  if (isDead) return;
  Enemy::Die();
  isDead = true;
  StopBodyAtDeath();
  if (spawnItem && spawnItem->spawnWhenDie) spawnItem->Spawn();
  AnimSetBool("isDead", true);
  RemoveBodyAfterDeath(kBodyLies);
}
