/*
 * Stores the launch values of a flight and sorts each trigger contact into one of the virtual
 * reactions that derived kinds override. Both Initialize forms finish with OnInitialized, so an
 * override finds the launch values already set. RememberFresh and Renew copy the ProjectileState
 * part out and back, which lets ProjectileReuse launch one object again and again.
 */
#include "game/archers/Projectile.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

void Projectile::Initialize(rt::GameObject* owner, rt::Vector2 direction, rt::Vector2 initialVelocity,
                            bool isExplosion, bool canGoBackToOwner, float newDamage,
                            std::shared_ptr<const WeaponEffect> effect) {
  const float degrees = std::atan2(direction.y, direction.x) * rt::Mathf::Rad2Deg;
  transform().SetRotation(rt::Quaternion::Euler({0.0f, 0.0f, degrees}));
  Owner = owner;
  Direction = direction;
  InitialVelocity = initialVelocity;
  CanGoBackOwner = isExplosion && canGoBackToOwner;
  NewDamage = newDamage;
  weaponEffect = std::move(effect);
  Explosion = isExplosion;
  OnInitialized();
}

void Projectile::Initialize(rt::GameObject* owner, rt::Vector2 direction, rt::Vector2 initialVelocity,
                            bool isExplosion, float Mindamage, float MaxDamage, float /*critPercent*/,
                            rt::Vector2 _force, std::shared_ptr<const WeaponEffect> effect) {
  Owner = owner;
  Direction = direction;
  InitialVelocity = initialVelocity;
  force = _force;
  // Drawn once per launch, so the damage stays the same for the whole flight.
  NewDamage = rt::Random::Range(Mindamage, MaxDamage);
  Explosion = isExplosion;
  weaponEffect = std::move(effect);
  OnInitialized();
}

void Projectile::RememberFresh() { fresh_ = static_cast<const ProjectileState&>(*this); }

// Only the ProjectileState part is assigned; reuseAs_ and waiting_ lie outside it and survive, so
// ProjectileReuse still recognises the instance.
void Projectile::Renew() { static_cast<ProjectileState&>(*this) = fresh_; }

void Projectile::OnTriggerEnter(rt::Collider2D& other) {
  rt::GameObject& hit = other.gameObject();
  // The mask is tested before the owner: an owner on a layer outside it ends in OnNotCollideWith,
  // not OnCollideOwner.
  if (!LayerCollision.Contains(hit.layer)) {
    OnNotCollideWith(other);
    return;
  }
  if (Owner == &hit) {
    OnCollideOwner();
    return;
  }
  // A projectile that can itself take damage is treated as an obstacle, not a victim, hence the
  // second lookup.
  if (auto* receiver = hit.GetComponent<ICanTakeDamage>()) {
    auto* projectile = hit.GetComponent<Projectile>();
    if (projectile == nullptr) {
      OnCollideTakeDamage(other, *receiver);
    } else if (!(projectile->Owner == Owner)) {
      OnCollideOther(other);
    }
    // Projectiles of one shooter pass through each other.
    return;
  }
  if (auto* bodyPart = hit.GetComponent<ICanTakeDamageBodyPart>()) {
    OnCollideTakeDamageBodyPart(other, *bodyPart);
    return;
  }
  OnCollideOther(other);
}
