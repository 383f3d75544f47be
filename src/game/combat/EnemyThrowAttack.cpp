/*
 * Decides whether a throw is due and in reach, then launches one projectile with a single impulse.
 * AllowAction and CheckPlayer only answer questions, Action restarts the cooldown by stamping
 * lastShoot, and Throw, called separately, tests neither cooldown nor reach again.
 */
#include "game/combat/EnemyThrowAttack.h"

#include <cmath>

#include "game/archers/Projectile.h"
#include "game/archers/ProjectileReuse.h"
#include "game/level/TheFortrest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float kLeftAngle = 135.0f;
}  // namespace

bool EnemyThrowAttack::AllowAction() const { return rt::Time::time() - lastShoot > throwRate; }

bool EnemyThrowAttack::CheckPlayer() const {
  const rt::Vector2 centre = (checkPoint ? checkPoint->position() : transform().position()).xy();
  rt::Physics2D::OverlapCircleAll(centre, radiusDetectPlayer, targetPlayer, near_);
  // Nothing in the loop searches again, so the shared list is not taken.
  for (rt::Collider2D* collider : near_) {
    // Without the fortress restriction the first collider found on the target layers settles it.
    if (!onlyAttackTheFortrest) return true;
    if (collider->gameObject().GetComponent<TheFortrest>() != nullptr) return true;
  }
  return false;
}

void EnemyThrowAttack::Action() {
  if (_Grenade != nullptr) lastShoot = rt::Time::time();
}

void EnemyThrowAttack::Throw(bool isFacingRight) {
  if (_Grenade == nullptr) return;
  const rt::Vector3 at = throwPosition ? throwPosition->position() : transform().position();
  rt::GameObject& thrown = ProjectileReuse::Take(*_Grenade, at, rt::Quaternion::identity());
  auto* projectile = thrown.GetComponent<Projectile>();
  auto* body = thrown.GetComponent<rt::Rigidbody2D>();
  if (projectile == nullptr || body == nullptr) {
    rt::Log::Error("EnemyThrowAttack: the thrown object needs a Projectile and a Rigidbody2D");
    rt::Destroy(thrown);
    return;
  }
  projectile->NewDamage = damage;
  const float angle = isFacingRight ? angleThrow : kLeftAngle;
  thrown.transform().SetEulerAngles({0.0f, 0.0f, angle});
  const float force = rt::Random::Range(throwForceMin, throwForceMax);
  // Read after the rotation, so it is the launch direction: at 60 degrees about (0.5, 0.87), and a
  // force of 300 pushes about (150, 260).
  const rt::Vector2 right = thrown.transform().right().xy();
  body->AddForce(right * force);
  // The sign of right.x turns the spin with the facing: with addTorque 100, about 50 at 60 degrees
  // and about -71 at 135.
  body->AddTorque(right.x * addTorque);
}
