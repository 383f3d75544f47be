/*
 * Lands a close-range blow as a circle query around the check point and keeps the cooldown between
 * blows. Action only stamps lastShoot, which AllowAction compares with game time; the damage waits
 * for Check4Hit, which rolls spread and critical separately for each receiver. Check4Hit tests
 * neither cooldown nor reach beforehand, so the caller must have asked first.
 */
#include "game/combat/EnemyMeleeAttack.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/combat/Enemy.h"
#include "game/combat/ICanTakeDamage.h"
#include "game/ui/level/FloatingTextManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Texts.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace {
constexpr float kBlowReach = 1.2f;
constexpr rt::Color kCriticalColor{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

rt::Vector2 EnemyMeleeAttack::CheckCentre() const {
  return (checkPoint ? checkPoint->position() : transform().position()).xy();
}

bool EnemyMeleeAttack::AllowAction() const { return rt::Time::time() - lastShoot > meleeRate; }

bool EnemyMeleeAttack::CheckPlayer(bool /*_isFacingRight*/) const {
  return rt::Physics2D::OverlapCircleAny(CheckCentre(), radiusCheck, targetLayer);
}

void EnemyMeleeAttack::Action() { lastShoot = rt::Time::time(); }

void EnemyMeleeAttack::Check4Hit() {
  // Taken for the blow and given back: a blow landed by what this one sets off (a receiver's
  // reaction) would make its own list.
  std::vector<rt::RaycastHit2D> struck = std::move(struck_);
  // A cast of zero length is an overlap test that still yields hit records, whose contact point
  // TakeDamage needs.
  rt::Physics2D::CircleCastAll(CheckCentre(), kBlowReach * radiusCheck, rt::Vector2{}, 0.0f, targetLayer, struck);
  int count = 0;
  for (const rt::RaycastHit2D& hit : struck) {
    if (count >= maxTargetPerHit) break;
    if (!hit.collider) continue;
    rt::GameObject& struck = hit.collider->gameObject();
    if (auto* receiver = struck.GetComponent<ICanTakeDamage>()) {
      // The cast truncates the spread toward zero: with dealDamage 20 the product lies within 2 of
      // zero, so mostly -1, 0 or 1 is added. Below 10 the spread vanishes.
      float damage = dealDamage + static_cast<float>(static_cast<int>(rt::Random::Range(-0.1f, 0.1f) * dealDamage));
      const bool critical = rt::Random::Range(0, 100) < criticalPercent;
      if (critical) {
        if (FloatingTextManager::Instance)
          FloatingTextManager::Instance->ShowText(rt::Texts::Get("hud.critical"), {0.0f, 1.0f}, kCriticalColor, struck.transform().position().xy(), 30);
        damage *= 2.0f;
      }
      // Must stay in scope through TakeDamage; its destructor then restores the previous flag.
      const Enemy::CriticalHit traced(critical);
      receiver->TakeDamage(damage, {0.0f, 0.0f}, hit.point, &gameObject(), BODYPART::NONE, hasWeaponEffect,
                           WEAPON_EFFECT::NONE);
      ++count;
    }
    if (!soundAttacks.empty()) SoundManager::PlaySfx(soundAttacks, soundAttacksVol);
  }
  // A nested blow may have left its own list in struck_, so the roomier buffer is kept.
  if (struck.capacity() > struck_.capacity()) struck_ = std::move(struck);
}

void EnemyMeleeAttack::EndCheck4Hit() {
  // Calling this again restarts the one-second wait instead of queuing a second EndAttack.
  CancelAllCalls();
  CallLater("EndAttack", 1.0f, [this] { EndAttack(); });
}
