#pragma once

#include <memory>

#include "game/combat/WeaponEffect.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Vector2.h"

namespace rt {
class GameObject;
}

/// Everything of a Projectile that its flights change: the projectile is this state (it
/// derives from it, so the fields keep their names), and a projectile handed out again by
/// ProjectileReuse gets the whole state back as a fresh instance had it. A field added here
/// is renewed with the others; a field a flight changes belongs here.
struct ProjectileState {
  /// Straight-line speed in units per second (bullets).
  float Speed = 3.0f;
  /// Layers whose colliders this projectile reacts to.
  rt::LayerMask LayerCollision;
  /// The object that fired the projectile.
  rt::Handle<rt::GameObject> Owner;
  rt::Vector2 Direction{};
  /// Velocity inherited at launch; bullets use its x.
  rt::Vector2 InitialVelocity{};
  /// Flies back to its owner when its time runs out (only with Explosion).
  bool CanGoBackOwner = false;
  /// Damage set at initialisation; 0 leaves the kind's own Damage.
  float NewDamage = 0.0f;
  /// Creates an explosion where it is removed; also needed for the return flight.
  bool Explosion = false;
  /// Push stored by the second Initialize form.
  rt::Vector2 force{};
  std::shared_ptr<const WeaponEffect> weaponEffect;
};
