/*
 * Flies a bullet in a straight line until it hits something or its time runs out, when it may fly
 * back to its owner instead. Update does the moving, while hits, damage taken and an expired time
 * lead to Remove, which plays the end effects and puts the object away. A bullet from
 * ProjectileReuse goes back to that list; another one is just deactivated.
 */
#include "game/archers/SimpleProjectile.h"

#include "game/archers/ProjectileReuse.h"
#include "game/audio/SoundManager.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void SimpleProjectile::ResetFlight() {
  timeToLiveCounter = timeToLive;
  comeBackToPlayer = false;
  isStop = false;
}

void SimpleProjectile::OnEnable() { ResetFlight(); }

void SimpleProjectile::ShowEffect() {
  if (NormalFX) NormalFX->SetActive(!Explosion);
  if (DartFX) DartFX->SetActive(Explosion);
}

void SimpleProjectile::Start() {
  ShowEffect();
  // Once: a renewed bullet is still a listener.
  if (GameManager::Instance) GameManager::Instance->AddListener(this);
}

void SimpleProjectile::OnDisable() {
  // Covers a reused bullet deactivated without Remove, such as one that has reached its owner.
  // After Remove the bullet is already marked as waiting, so this call changes nothing.
  if (reused()) ProjectileReuse::GiveBack(*this);
}

void SimpleProjectile::RememberFresh() {
  Projectile::RememberFresh();
  freshBullet_ = static_cast<const SimpleProjectileState&>(*this);
}

void SimpleProjectile::Renew() {
  Projectile::Renew();
  static_cast<SimpleProjectileState&>(*this) = freshBullet_;
  // The effect depends on Explosion, which Initialize sets only after Take has returned, so the
  // choice waits for the next Update.
  effectPending_ = true;
}

rt::GameObject& SimpleProjectile::Parent() {
  if (!destroyParent) destroyParent = &gameObject();
  return *destroyParent;
}

void SimpleProjectile::Update() {
  if (effectPending_) {
    effectPending_ = false;
    ShowEffect();
  }
  if (isStop) return;
  rt::GameObject& parent = Parent();
  const float dt = rt::Time::deltaTime();

  timeToLiveCounter -= dt;
  if (timeToLiveCounter <= 0.0f) {
    // The counter stays below zero on the way back, so this branch is taken again on each frame of
    // the return.
    if (Explosion && CanGoBackOwner) {
      comeBackToPlayer = true;
    } else {
      Remove();
      return;
    }
  }

  if (!comeBackToPlayer) {
    // The inherited x is added to the direction before scaling by Speed: direction (1, 0),
    // inherited 0.5, Speed 3 and dt 0.02 give 1.5 * 0.06 = 0.09 units.
    const rt::Vector2 step = (Direction + rt::Vector2{InitialVelocity.x, 0.0f}) * (Speed * dt);
    transform().Translate({step.x, step.y, 0.0f});
    return;
  }
  // Nobody to come back to: the bullet is put away rather than left hanging.
  if (!Owner) {
    Remove();
    return;
  }
  const rt::Vector2 home = Owner->transform().position().xy();
  const rt::Vector3 from = parent.transform().position();
  const rt::Vector2 toward = home - from.xy();
  const float reach = Speed * dt;
  const float distance = toward.Magnitude();
  // Capped at the remaining gap, so the bullet never overshoots, and a distance of 0 is never
  // divided by. With a reach of 0.06, a gap of 0.3 is scaled by 0.2, while a gap of 0.04 is closed
  // at once.
  const rt::Vector2 step = distance <= reach ? toward : toward * (reach / distance);
  parent.transform().SetPosition({from.x + step.x, from.y + step.y, from.z});
  // Arriving home bypasses Remove, so neither the destroy effect nor the explosion appears.
  if (rt::Vector2::Distance(transform().position().xy(), home) < kBackHomeDistance) parent.SetActive(false);
}

void SimpleProjectile::Remove() {
  const rt::Vector3 at = transform().position();
  if (DestroyEffect != nullptr) {
    if (rt::GameObject* fx = SpawnSystemHelper::GetNextObject(DestroyEffect, true).Get())
      fx->transform().SetPosition(at);
  }
  if (Explosion && ExplosionObj != nullptr) rt::Instantiate(*ExplosionObj, at, rt::Quaternion::identity());
  // Comes last because giving back deactivates the object; false means Take did not make it.
  if (!ProjectileReuse::GiveBack(*this)) Parent().SetActive(false);
}

void SimpleProjectile::OnCollideTakeDamage(rt::Collider2D& /*other*/, ICanTakeDamage& receiver) {
  const float damage = NewDamage == 0.0f ? static_cast<float>(Damage) : NewDamage;
  receiver.TakeDamage(damage, {0.0f, 0.0f}, transform().position().xy(), Owner.Get(), BODYPART::NONE, weaponEffect,
                      WEAPON_EFFECT::NONE);
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
  Remove();
}

void SimpleProjectile::OnCollideOther(rt::Collider2D& /*other*/) {
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  Remove();
}

// A single hit removes the bullet, whatever the damage.
void SimpleProjectile::TakeDamage(float /*damage*/, rt::Vector2 /*force*/, rt::Vector2 /*hitPoint*/,
                                  rt::GameObject* /*instigator*/, BODYPART /*bodyPart*/,
                                  std::shared_ptr<const WeaponEffect> /*weaponEffect*/,
                                  WEAPON_EFFECT /*forceEffect*/) {
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  Remove();
}
