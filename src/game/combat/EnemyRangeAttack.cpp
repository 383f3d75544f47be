/*
 * Finds the horizontally nearest damageable target and fires a timed volley of pooled projectiles,
 * optionally aimed at it. CheckPlayer stores the target's position in _target, which Volley reads
 * later, so an aimed volley needs a successful search first. Action starts the cooldown and
 * schedules a fallback EndAttack; Shoot cancels that fallback and runs Volley, which schedules the
 * real one after its last shot.
 */
#include "game/combat/EnemyRangeAttack.h"

#include <algorithm>
#include <cmath>

#include "game/archers/Projectile.h"
#include "game/audio/SoundManager.h"
#include "game/combat/Enemy.h"
#include "game/combat/ICanTakeDamage.h"
#include "game/level/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace {
constexpr float kEndDelay = 1.0f;
constexpr float kNoTarget = 99999.0f;
}  // namespace

void EnemyRangeAttack::Start() {
  // Without an Enemy or an upgrade record, hasWeaponEffect keeps whatever it held before.
  if (auto* enemy = GetComponent<Enemy>(); enemy != nullptr && enemy->upgradedCharacterID)
    hasWeaponEffect = enemy->upgradedCharacterID->weaponEffect;
}

bool EnemyRangeAttack::AllowAction() const { return rt::Time::time() - lastShoot > shootingRate; }

bool EnemyRangeAttack::CheckPlayer(bool /*isFacingRight*/) {
  const rt::Vector3 centre = checkPoint ? checkPoint->position() : transform().position();
  float best = kNoTarget;
  // Only a target chosen by this call counts: a _target left from an earlier search may
  // have walked away or died since.
  bool chosen = false;
  // Taken for the search and given back: a search started meanwhile would make its own.
  std::vector<rt::Collider2D*> near = std::move(near_);
  rt::Physics2D::OverlapCircleAll(centre.xy(), detectDistance, enemyLayer, near);
  for (rt::Collider2D* collider : near) {
    rt::GameObject& object = collider->gameObject();
    if (object.GetComponent<ICanTakeDamage>() == nullptr) continue;
    // Height is ignored: a target 2 across and 5 up beats one 3 across at the same level.
    const float d = std::fabs(object.transform().position().x - centre.x);
    if (d < best) {
      // A position is kept, not the object, so shots do not follow a moving target unless another
      // search runs.
      _target = object.transform().position();
      best = d;
      chosen = true;
    }
  }
  if (near.capacity() > near_.capacity()) near_ = std::move(near);
  return chosen;
}

// Three shots at 0.2 s give 3 * 0.2 + 1 = 1.6 s. The clamp keeps a negative multiShoot from
// shortening the time.
float EnemyRangeAttack::AttackTime() const {
  return static_cast<float>(std::max(0, multiShoot)) * multiShootRate + kEndDelay;
}

void EnemyRangeAttack::Action() {
  isAttacking = true;
  lastShoot = rt::Time::time();
  // An EndAttack still pending from an earlier attack would otherwise end this one too soon.
  CancelAllCalls();
  // The volley's animation event normally replaces this with its own end.
  CallLater("EndAttack", shootingRate + AttackTime(), [this] { EndAttack(); });
}

void EnemyRangeAttack::Shoot(bool isFacingRight) {
  // Drops the fallback set by Action, which could otherwise fire in the middle of a long volley.
  CancelAllCalls();
  StartRoutine(Volley(isFacingRight));
}

rt::Routine EnemyRangeAttack::Volley(bool isFacingRight) {
  for (int32_t i = 0; i < multiShoot; ++i) {
    SoundManager::PlaySfx(soundShoot, soundShootVolume);
    rt::GameObject* made = bullet != nullptr ? SpawnSystemHelper::GetNextObject(bullet, false).Get() : nullptr;
    if (made != nullptr) {
      const rt::Transform* muzzle = shootingPoint ? shootingPoint.Get() : firePoint.Get();
      made->transform().SetPosition(muzzle != nullptr ? muzzle->position() : transform().position());
      made->transform().SetEulerAngles({0.0f, 0.0f, isFacingRight ? 0.0f : 180.0f});
      rt::Vector2 direction{isFacingRight ? 1.0f : -1.0f, 0.0f};
      // Aiming needs shootingPoint; a shot leaving from firePoint or the own transform flies level
      // in the facing direction.
      if (aimTarget && shootingPoint) {
        const rt::Vector3 aim = _target - shootingPoint->position() + rt::Vector3(aimTargetOffset);
        direction = aim.xy().Normalized();
      }
      if (auto* projectile = made->GetComponent<Projectile>()) {
        projectile->Initialize(&gameObject(), direction, rt::Vector2{}, false, 0.9f * damage, 1.1f * damage, 0,
                               rt::Vector2{}, hasWeaponEffect);
      }
      // Activation comes last, so the projectile enters play with its position, direction and
      // damage already set.
      made->SetActive(true);
    }
    // The wait also follows the last shot, which is why AttackTime counts multiShoot intervals and
    // not one fewer.
    co_await rt::WaitSeconds{multiShootRate};
  }
  // Clears calls queued while the volley was waiting, so a single EndAttack remains.
  CancelAllCalls();
  CallLater("EndAttack", kEndDelay, [this] { EndAttack(); });
}
