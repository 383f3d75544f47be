/*
 * Drives an archer that walks, stops when its probe finds something and shoots on its own.
 * AutoCheckAndShoot loops for as long as the archer lives in the scene: it waits for the probe,
 * lets ChooseTarget set target and autoShootPoint, and calls Shoot. Shoot starts CheckTarget,
 * which solves the angle and looses the arrows a frame later; ReloadingCo then blocks further
 * shots through isAvailable. Movement is separate: Update sets animation and state, and LateUpdate
 * moves the body or holds it still, also during a reload.
 */
#include "game/archers/Player_Archer.h"

#include <cmath>

#include "game/archers/ArrowProjectile.h"
#include "game/archers/BallisticAim.h"
#include "game/archers/ProjectileReuse.h"
#include "game/audio/SoundManager.h"
#include "game/combat/GroundMotion.h"
#include "game/fx/AnimationHelper.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/powerups/BoostItemUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr const char* kUnboundedSearch =
    "Player_Archer: the arrow's arc never falls with these settings (gravity, force or step); "
    "shooting along the line of sight";
// Degrees to each side of the solved angle: a shot at 30 sends its two arrows at 31.5 and 28.5.
constexpr float kDoubleSpread = 1.5f;
constexpr float kRemovalExtra = 2.0f;
}  // namespace

// ---- Entry -------------------------------------------------------------------------------------

void Player_Archer::Start() {
  Enemy::Start();
  controller = GetComponent<Controller2D>();
  _direction = isFacingRight() ? rt::Vector2{1.0f, 0.0f} : rt::Vector2{-1.0f, 0.0f};
  // The archer turns only when its start behaviour names the side it is not facing.
  if ((_direction.x > 0.0f && startBehavior == STARTBEHAVIOR::WALK_LEFT) ||
      (_direction.x < 0.0f && startBehavior == STARTBEHAVIOR::WALK_RIGHT))
    Flip();
  isPlaying = true;
  if (controller) controller->collisions.faceDir = 1;

  // The archer's own record decides the markers, before the type's record may replace it.
  const WEAPON_EFFECT own = weaponEffect ? weaponEffect->effectType : WEAPON_EFFECT::NONE;
  if (iconIce) iconIce->SetActive(own == WEAPON_EFFECT::FREEZE);
  if (iconPoison) iconPoison->SetActive(own == WEAPON_EFFECT::POISON);
  if (iconDoubleArrow) iconDoubleArrow->SetActive(numberArrow == NumberArrow::Double);

  // The loop waits at least a frame before it looks for a target, so the type's values below are
  // in place before the first arrow.
  StartRoutine(AutoCheckAndShoot());

  if (upgradedCharacterID) {
    const UpgradedCharacterParameter& type = *upgradedCharacterID;
    // A type without a weapon record leaves the archer its own record and damage range.
    if (type.weaponEffect) {
      weaponEffect = type.weaponEffect;
      // The upgrade shifts both ends of the range: a weapon of 10 to 20 with an upgrade of 5 deals
      // 15 to 25.
      damageMin = type.weaponEffect->normalDamageMin + type.UpgradeRangeDamage();
      damageMax = type.weaponEffect->normalDamageMax + type.UpgradeRangeDamage();
    }
    // The type holds a percentage, while LooseArrows compares a fraction with its random draw: 25
    // becomes 0.25. This applies even when the type has no weapon record.
    criticalRate = type.UpgradeCriticalDamage() / 100.0f;
  }
}

// Also false without a GameManager, so an archer in such a scene neither moves nor shoots.
bool Player_Archer::LevelPlaying() const {
  return GameManager::Instance && GameManager::Instance->State == GameManager::GameState::Playing;
}

// ---- Every frame -----------------------------------------------------------------------------

void Player_Archer::Update() {
  Enemy::Update();
  AnimSetFloat("speed", std::fabs(velocity.x));
  AnimSetBool("isRunning", std::fabs(velocity.x) > walkSpeed);
  AnimSetBool("isStunning", isStunning);
  if (enemyState == ENEMYSTATE::WALK) {
    if (checkTarget && checkTarget->CheckTarget(FacingSign())) DetectPlayer(delayChasePlayerWhenDetect);
  } else {
    velocity.x = 0.0f;
  }
}

void Player_Archer::LateUpdate() {
  if (!LevelPlaying()) return;
  // This is the same probe AutoCheckAndShoot waits on, so the archer stands still while it has
  // something to shoot at.
  const bool seesSomething = checkTargetHelper && checkTargetHelper->CheckTarget(FacingSign());
  if (!isPlaying || enemyEffect == ENEMYEFFECT::SHOKING || isLoading || seesSomething || !controller) {
    // The whole velocity is cleared and Walk is skipped, so no gravity is applied in these frames
    // either.
    velocity = {};
    return;
  }
  GroundMotion::Step step;
  step.targetSpeed = _direction.x * moveSpeed;
  // Here only the wanted speed is zero: Walk still runs, with gravity and smoothing in effect.
  if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE || isStopping || isStunning)
    step.targetSpeed = 0.0f;
  step.gravity = gravity;
  step.directionX = _direction.x;
  step.multipleSpeed = multipleSpeed;
  step.facingRight = isFacingRight();
  step.deltaTime = rt::Time::deltaTime();
  GroundMotion::Walk(*controller, velocity, velocityXSmoothing, step);
}

// ---- Targeting -------------------------------------------------------------------------------

rt::Routine Player_Archer::AutoCheckAndShoot() {
  while (true) {
    // ChooseTarget only ever sets target, so it is cleared here; otherwise a round that finds
    // nobody would shoot at the previous one.
    target = nullptr;
    co_await rt::NextFrame{};
    while (!checkTargetHelper || !checkTargetHelper->CheckTarget(FacingSign())) co_await rt::NextFrame{};
    ChooseTarget();
    if (target) {
      Shoot();
      // Aiming takes two frame waits before ReloadingCo clears isAvailable. This pause gives it
      // time to get there, so the next round does not start a second shot.
      co_await rt::WaitSeconds{0.2f};
    }
  }
}

// Picks the enemy nearest in x, ignoring height, and then a point to aim at. If no ray meets an
// enemy, autoShootPoint keeps its earlier value.
void Player_Archer::ChooseTarget() {
  if (!GameManager::Instance) return;
  const rt::LayerMask enemies = GameManager::Instance->layerEnemy;
  const rt::Vector2 self = transform().position().xy();
  float best = 99999.0f;
  // The circle holds the whole field, and a hit's point is needed only for the few hits that
  // come nearer than all before them: the query leaves the points out and they are found for
  // those alone, before anything moves (no ray has been cast yet).
  rt::Physics2D::CircleMeetsAll(self, kTargetSearchRadius, enemies, around_);
  nearer_.clear();
  const bool facingRight = isFacingRight();
  for (const rt::RaycastHit2D& hit : around_) {
    if (!hit) continue;
    rt::GameObject& struck = hit.collider->gameObject();
    rt::Rigidbody2D* body = hit.collider->attachedRigidbody();
    // Position is taken from the object that owns the rigidbody, but the damage interface is
    // looked up on the collider's own object.
    rt::GameObject& candidate = body ? body->gameObject() : struck;
    const float x = candidate.transform().position().x;
    // An archer that shoots only ahead chooses only among those ahead, or one enemy behind
    // it would hold its aim forever while those in front walk in unshot.
    if (onlyShootTargetInFront && (x > self.x) != facingRight) continue;
    const float dx = std::fabs(x - self.x);
    // Whether it takes damage is asked of the nearer ones only: over a crowd, few.
    if (!(dx < best) || struck.GetComponent<ICanTakeDamage>() == nullptr) continue;
    target = &candidate.transform();
    // Only hits that beat all earlier ones are kept: distances 8, 5, 6, 3 leave the points of 8, 5
    // and 3, and the rays below start with 3.
    nearer_.push_back(rt::Physics2D::StillCirclePoint(*hit.collider.Raw(), self, kTargetSearchRadius));
    best = dx;
  }
  // Each nearer hit aims along the ray toward its point, where the ray meets something: the
  // last of them whose ray does stands, so the rays are cast from the last one back, and the
  // first that meets an enemy ends the search.
  for (auto point = nearer_.rbegin(); point != nearer_.rend(); ++point)
    if (const rt::RaycastHit2D line = rt::Physics2D::Raycast(self, *point - self, kTargetSearchRadius, enemies)) {
      // The aim is the position of whatever enemy the ray meets, which may stand in front of
      // target and need not be the same object.
      autoShootPoint = line.collider->gameObject().transform().position().xy();
      break;
    }
}

void Player_Archer::Shoot() {
  if (!isAvailable || !target || !LevelPlaying() || isDead) return;
  // Judged by the aim point rather than by target, since the two can differ. It also tells the
  // angle search which way to raise the arc.
  isTargetRight = autoShootPoint.x > transform().position().x;
  if (onlyShootTargetInFront && isTargetRight != isFacingRight()) return;
  StartRoutine(CheckTarget());
}

rt::Vector2 Player_Archer::AngleToVector2(float degree) { return BallisticAim::ToVector(degree); }

float Player_Archer::Vector2ToAngle(rt::Vector2 vec2) { return BallisticAim::ToAngle(vec2); }

// ---- Aiming and loosing ------------------------------------------------------------------------

rt::Routine Player_Archer::CheckTarget() {
  co_await rt::NextFrame{};
  BallisticAim::Shot shot;
  // The launch point is kept in shot across the next wait, so the arrows start where the angle was
  // solved for, even if the archer has moved since.
  shot.launch = firePostion ? firePostion->position().xy() : transform().position().xy();
  shot.aim = autoShootPoint + aimOffset;
  shot.force = force;
  shot.gravityY = rt::Physics2D::gravity().y;
  shot.gravityScale = gravityScale;
  shot.physicsStep = rt::Time::fixedDeltaTime();
  shot.stepCheck = stepCheck;
  shot.stepAngle = stepAngle;
  shot.targetRight = isTargetRight;
  const BallisticAim::Result aim = BallisticAim::Solve(shot);
  x1 = aim.lastSample.x;
  y1 = aim.lastSample.y;
  // Logged only while the count for this text is zero, so many archers with the same settings do
  // not repeat it with each shot.
  if (!aim.bounded && rt::Log::Count(rt::LogLevel::Warning, kUnboundedSearch) == 0) rt::Log::Warning(kUnboundedSearch);

  co_await rt::NextFrame{};
  // The target may have died meanwhile and the arrows still fly; a dead archer looses none.
  if (isDead) co_return;
  LooseArrows(shot.launch, shot.aim, aim.angle);
}

void Player_Archer::LooseArrows(rt::Vector2 launch, rt::Vector2 aim, float angle) {
  AnimSetTrigger("shoot");
  // One draw for the whole shot: both arrows of a pair are critical, or neither is.
  const bool critical = rt::Random::value() < criticalRate;
  const bool boosted = BoostItemUI::Instance && BoostItemUI::Instance->currentNumberOfArrows == NumberArrow::Double;
  // The boost and the archer's own double arrow do not add up; together they still give two
  // arrows.
  const bool twoArrows = boosted || numberArrow == NumberArrow::Double;
  const WEAPON_EFFECT forced = BoostItemUI::Instance ? BoostItemUI::Instance->currentEffect : WEAPON_EFFECT::NONE;
  rt::Trace::Emit("shot", {{"archer", rt::Trace::Id(gameObject())},
                           {"angle", angle},
                           {"arrows", twoArrows ? 2 : 1},
                           {"critical", critical}});
  if (twoArrows) {
    LooseArrow(launch, angle + kDoubleSpread, critical, forced, aim.y);
    LooseArrow(launch, angle - kDoubleSpread, critical, forced, aim.y);
  } else {
    LooseArrow(launch, angle, critical, forced, aim.y);
  }
  SoundManager::PlaySfx(soundShoot, soundShootVolume);
  StartRoutine(ReloadingCo());
}

void Player_Archer::LooseArrow(rt::Vector2 launch, float angle, bool critical, WEAPON_EFFECT forced,
                               float aimHeight) {
  // Without an arrow template nothing flies, though the caller still plays the sound and starts
  // the reload.
  if (arrow == nullptr) return;
  rt::GameObject& made = ProjectileReuse::Take(*arrow, {launch.x, launch.y, 0.0f}, rt::Quaternion::identity());
  // Force and gravityScale are the same values CheckTarget gave the angle search; changing them in
  // one place only would make the arrow leave the computed arc.
  if (auto* shot = made.GetComponent<ArrowProjectile>())
    shot->Init(damageMin, damageMax, AngleToVector2(angle) * force, gravityScale, critical, weaponEffect, forced,
               aimHeight);
}

// Blocks shooting through isAvailable and movement through isLoading until the reload is over.
// With shootRate 1 the archer is ready after about 1.2 s; a shootRate below 0.1 still costs about
// 0.3 s because of the two fixed waits.
rt::Routine Player_Archer::ReloadingCo() {
  isAvailable = false;
  lastShoot = rt::Time::time();
  isLoading = true;
  co_await rt::WaitSeconds{0.1f};
  AnimSetBool("isLoading", true);
  while (rt::Time::time() < lastShoot + shootRate) co_await rt::NextFrame{};
  AnimSetBool("isLoading", false);
  co_await rt::WaitSeconds{0.2f};
  isAvailable = true;
  isLoading = false;
}

// ---- Body ------------------------------------------------------------------------------------

void Player_Archer::Flip() { GroundMotion::Flip(transform(), _direction, isFacingRight()); }

void Player_Archer::Hit(rt::Vector2 force_, bool pushBack, bool knockDownRagdoll, bool shock) {
  // A stunned archer ignores the hit entirely; Enemy::Hit is not reached.
  if (!isPlaying || isStunning) return;
  Enemy::Hit(force_, pushBack, knockDownRagdoll, shock);
  if (isDead) return;
  AnimSetTrigger("hit");
  // A knock-down takes precedence over a push, so force_ does not become the archer's velocity
  // here.
  if (knockDownRagdoll) return;
  if (pushBack) {
    velocity = {force_.x, force_.y, 0.0f};
    if (isDead) Die();
  } else if (shock) {
    if (isDead) Die();
  }
}

void Player_Archer::KnockBack(rt::Vector2 force_, float /*stunningTime*/) {
  // The stunning time is deliberately unused: the base gets 0, and only the push remains.
  Enemy::KnockBack(force_, 0.0f);
  velocity = {force_.x, force_.y, 0.0f};
}

void Player_Archer::Stun(float time) {
  Enemy::Stun(time);
  StunFor(time);
}

void Player_Archer::StunManuallyOn() { StunHold(); }

void Player_Archer::StunManuallyOff() { StunRelease(); }

void Player_Archer::Die() {
  // Makes a repeated call harmless, so the animation and the removal are started once.
  if (isDead) return;
  Enemy::Die();
  // Shoot and the last step of CheckTarget read this flag, so a shot already being aimed is
  // dropped.
  isDead = true;
  StopBodyAtDeath();
  AnimSetBool("isDead", true);
  if (rt::Random::Range(0, 2) == 1) AnimSetTrigger("die2");
  RemoveBodyAfterDeath(kRemovalExtra);
}
