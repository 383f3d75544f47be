#include "game/archers/ArrowProjectile.h"

#include <cmath>
#include <utility>

#include "game/archers/ProjectileReuse.h"
#include "game/audio/SoundManager.h"
#include "game/combat/Enemy.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/ui/level/FloatingTextManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Texts.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace {
constexpr const char* kNoHead =
    "ArrowProjectile: the arrow has no child named \"head\"; its own position is put on the hit point";
constexpr rt::Color kCriticalColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr int kCriticalFontSize = 30;
}  // namespace

void ArrowProjectile::Init(int32_t damageMin, int32_t damageMax, rt::Vector2 velocityForce, float gravityScale,
                           bool isCritical, std::shared_ptr<const WeaponEffect> _arrowEffect,
                           WEAPON_EFFECT _forceEffect, float _disableAtYPos) {
  forceEffect = _forceEffect;
  arrowEffect = std::move(_arrowEffect);
  Damage = rt::Random::Range(damageMin, damageMax);
  criticalDamage = isCritical;
  rig = GetComponent<rt::Rigidbody2D>();
  if (rig) {
    rig->SetGravityScale(gravityScale);
    rig->SetVelocity(velocityForce);
  }
  disableAtYPos = _disableAtYPos;
  checkDisableAtYPos = true;
  flight_.launched = true;
}

void ArrowProjectile::OnEnable() {
  isHit = false;
  flight_.fallingAfterMiss = false;
  timeToLiveCounter = timeToLive;
  if (!rig) rig = GetComponent<rt::Rigidbody2D>();
  if (rig) rig->SetBodyType(rt::RigidbodyType2D::Dynamic);
}

// Without this the first cast would start at the origin and could hit something far from the
// archer.
void ArrowProjectile::Start() { oldPos = transform().position().xy(); }

rt::RaycastHit2D ArrowProjectile::FlyFrom(rt::Vector2 now, rt::LayerMask mask) {
  // Not moved (paused, or stuck): nothing to point along and no new ground crossed.
  if (now == oldPos) return {};
  const rt::Vector2 way = now - oldPos;
  // A way of (3, 3) gives 45 degrees and (0, -2) gives -90, so the arrow's image has to point
  // along +x when unrotated.
  const float degrees = std::atan2(way.y, way.x) * rt::Mathf::Rad2Deg;
  transform().SetRotation(rt::Quaternion::Euler({0.0f, 0.0f, degrees}));
  // Casting over the whole step, not testing the new position alone, catches thin colliders that a
  // fast arrow would jump across between two frames.
  return rt::Physics2D::Linecast(oldPos, now, mask);
}

void ArrowProjectile::Update() {
  if (flight_.fallingAfterMiss) {
    // A miss falls on; it sticks where it reaches the ground and is never a hit any more.
    const rt::LayerMask ground{LayerCollision.value &
                               (GameManager::Instance ? GameManager::Instance->layerGround.value : 0u)};
    const rt::RaycastHit2D hit = FlyFrom(transform().position().xy(), ground);
    if (hit) {
      flight_.fallingAfterMiss = false;
      OnHitPoint(hit);
      Freeze();
      if (parentToHitObject) StickTo(hit.collider->gameObject());
    }
    oldPos = transform().position().xy();
    return;
  }
  if (isHit) return;

  // Only a falling arrow can fall below its aim height: one loosed from below it (an archer
  // on the ground aiming at a taller enemy) would otherwise count as a miss at once and
  // never hit what it was aimed at. Read before a hit, which stops the body.
  const bool falling = !rig || rig->velocity().y < 0.0f;

  bool endedThisFrame = false;
  if (const rt::RaycastHit2D hit = FlyFrom(transform().position().xy(), LayerCollision)) {
    OnHit(hit);
    isHit = true;
    endedThisFrame = true;
  }
  // Read after the hit, which may have moved the arrow.
  oldPos = transform().position().xy();

  timeToLiveCounter -= rt::Time::deltaTime();
  if (timeToLiveCounter <= 0.0f && !endedThisFrame) {
    StartDestroy(0.0f, true);
    isHit = true;
    endedThisFrame = true;
  }

  if (checkDisableAtYPos && falling && transform().position().y < disableAtYPos) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    if (!endedThisFrame) {
      // A miss is not frozen in the air: it keeps falling until the ground or its release.
      StartDestroy(kStuckTime, false);
      isHit = true;
      flight_.fallingAfterMiss = true;
    }
    checkDisableAtYPos = false;
  }
}

void ArrowProjectile::OnHitPoint(const rt::RaycastHit2D& hit) {
  // Without a head the tip is the arrow's own position, so the offset below is zero.
  rt::Vector2 tip = transform().position().xy();
  if (const rt::GameObject* head = gameObject().FindChild(kHeadName)) {
    tip = head->transform().position().xy();
  } else if (rt::Log::Count(rt::LogLevel::Error, kNoHead) == 0) {
    // Every arrow of a template lacks it alike: say it once.
    rt::Log::Error(kNoHead);
  }
  // With the arrow at (2, 1), its tip at (2.5, 1) and a hit at (6, 3), the arrow goes to (5.5, 3),
  // which puts the tip on (6, 3).
  const rt::Vector2 placed = hit.point + (transform().position().xy() - tip);
  transform().SetPosition({placed.x, placed.y, 0.0f});
}

void ArrowProjectile::OnHit(const rt::RaycastHit2D& hit) {
  OnHitPoint(hit);
  rt::Collider2D& other = *hit.collider;
  rt::GameObject& struck = other.gameObject();
  auto* receiver = struck.GetComponent<ICanTakeDamage>();
  if (receiver == nullptr) {
    OnCollideOther(other);
    return;
  }
  // Read before the hit: the receiver may deactivate itself.
  const rt::Vector2 over = struck.transform().position().xy();
  OnCollideTakeDamage(other, *receiver);
  if (criticalDamage && FloatingTextManager::Instance)
    FloatingTextManager::Instance->ShowText(rt::Texts::Get("hud.critical"), {0.0f, 1.0f}, kCriticalColor, over, kCriticalFontSize);
}

void ArrowProjectile::OnCollideTakeDamage(rt::Collider2D& other, ICanTakeDamage& receiver) {
  // Being a named local, this lives until the function returns and so spans the TakeDamage call;
  // an unnamed temporary would be gone before it.
  const Enemy::CriticalHit traced(criticalDamage);
  receiver.TakeDamage(static_cast<float>(Damage), {0.0f, 0.0f}, transform().position().xy(), Owner.Get(),
                      BODYPART::NONE, arrowEffect, forceEffect);
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
  StartDestroy(0.0f, true);
  // Comes after TakeDamage, so StickTo sees whether the blow deactivated the target.
  if (parentToHitObject) StickTo(other.gameObject());
  if (arrowImage && hitImageBlood) arrowImage->sprite = hitImageBlood;
}

void ArrowProjectile::OnCollideOther(rt::Collider2D& other) {
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  StartDestroy(kStuckTime, true);
  if (parentToHitObject) StickTo(other.gameObject());
}

void ArrowProjectile::StickTo(rt::GameObject& target) {
  // A projectile is removed (and a pooled one reused) when it is hit, and an inactive object
  // would end the arrow's removal with its own deactivation: the arrow stays where it is.
  if (!target.IsAlive() || !target.activeInHierarchy() || target.GetComponent<Projectile>() != nullptr) return;
  transform().SetParent(&target.transform(), true);
}

void ArrowProjectile::TakeDamage(float /*damage*/, rt::Vector2 /*force*/, rt::Vector2 /*hitPoint*/,
                                 rt::GameObject* /*instigator*/, BODYPART /*bodyPart*/,
                                 std::shared_ptr<const WeaponEffect> /*weaponEffect*/,
                                 WEAPON_EFFECT /*forceEffect*/) {
  isHit = true;
  flight_.fallingAfterMiss = false;
  StartDestroy(0.0f, true);
}

void ArrowProjectile::Freeze() {
  if (!rig) return;
  // A kinematic body ignores gravity but still moves by its velocity, so the velocity has to be
  // cleared as well.
  rig->SetVelocity({0.0f, 0.0f});
  rig->SetBodyType(rt::RigidbodyType2D::Kinematic);
}

void ArrowProjectile::StartDestroy(float delay, bool freeze) {
  // A launched arrow that went inactive has already been released by OnDisable, so there is
  // nothing left to wait for.
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine(DestroyRoutine(delay, freeze));
}

// Even a delay of 0 waits one frame, so the caller can still attach the arrow or change its image
// before it is released.
rt::Routine ArrowProjectile::DestroyRoutine(float delay, bool freeze) {
  if (freeze) Freeze();
  if (delay > 0.0f)
    co_await rt::WaitSeconds{delay};
  else
    co_await rt::NextFrame{};
  const rt::Vector3 at = transform().position();
  if (DestroyEffect != nullptr) {
    if (rt::GameObject* fx = SpawnSystemHelper::GetNextObject(DestroyEffect, true).Get())
      fx->transform().SetPosition(at);
  }
  if (Explosion && ExplosionObj != nullptr) rt::Instantiate(*ExplosionObj, at, rt::Quaternion::identity());
  Release();
}

void ArrowProjectile::OnDisable() {
  if (flight_.launched) Release();
}

void ArrowProjectile::Release() {
  if (flight_.released) return;
  flight_.released = true;
  if (!ProjectileReuse::GiveBack(*this)) rt::Destroy(gameObject());
}

void ArrowProjectile::RememberFresh() {
  Projectile::RememberFresh();
  freshArrow_ = static_cast<const ArrowProjectileState&>(*this);
  freshImage_ = arrowImage ? arrowImage->sprite : nullptr;
}

void ArrowProjectile::Renew() {
  Projectile::Renew();
  static_cast<ArrowProjectileState&>(*this) = freshArrow_;
  if (arrowImage) arrowImage->sprite = freshImage_;
  flight_ = {};
  oldPos = transform().position().xy();
}
