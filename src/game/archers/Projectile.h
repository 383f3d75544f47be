#pragma once

#include <cstdint>
#include <memory>

#include "game/archers/ProjectileState.h"
#include "game/combat/ICanTakeDamage.h"
#include "game/combat/ICanTakeDamageBodyPart.h"
#include "game/combat/WeaponEffect.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Collider2D.h"

namespace rt {
class GameObject;
}

/// Everything that flies and hurts on impact: who fired it, where it goes, its damage and
/// weapon record, and the sorting of a trigger contact into one of five reactions.
///
/// Layers of the battlefield (named in the level content) and who sees whom:
/// - "Ground": level geometry, the tower tops the archers stand on ("Through": one-way). The
///   combatants' raycast controllers see it, and arrows stick in it.
/// - "Barrier": the fence that stops enemies inside the fortress; only the enemies' movers
///   see it, so arrows fly over it.
/// - "Player": the fortress and the archers; what enemy probes, strikes and shots look for.
/// - "Enemy": enemies; what the archers' probes, their target search and the arrows look for.
///   Nothing else is on it, so a projectile is never a target.
/// - "Arrow": arrows in flight. No query or projectile mask contains it, so an arrow's line
///   cast never meets itself or the twin of a double shot, and arrows are never targets.
/// - "EnemyShot": enemy bullets and thrown axes. Arrows see it (an arrow reaching a bullet
///   removes both); bullets do not see arrows.
/// Projectiles carry trigger colliders on rigid bodies: a body so that the physics moves
/// them (arrows) or reports their contacts (bullets), a trigger so they never push anything.
class Projectile : public rt::Behaviour, public ProjectileState {
 public:
  /// Whether ProjectileReuse handed this instance out: the end of its flight gives it back
  /// there instead of releasing it.
  bool reused() const { return reuseAs_ != nullptr; }

  /// Turns the local right axis along `direction`, stores the launch values and calls
  /// OnInitialized. The return flight is set only when both flags are.
  void Initialize(rt::GameObject* owner, rt::Vector2 direction, rt::Vector2 initialVelocity, bool isExplosion,
                  bool canGoBackToOwner, float newDamage, std::shared_ptr<const WeaponEffect> effect);
  /// The ranged attack's form: the damage is drawn from [Mindamage, MaxDamage]; no turn, no
  /// return flight; critPercent is not used.
  void Initialize(rt::GameObject* owner, rt::Vector2 direction, rt::Vector2 initialVelocity, bool isExplosion,
                  float Mindamage, float MaxDamage, float critPercent, rt::Vector2 _force,
                  std::shared_ptr<const WeaponEffect> effect);

  /// Sorts a trigger contact: another layer, the owner, a damage receiver, a projectile of
  /// another owner (an obstacle), a body-part receiver or anything else.
  void OnTriggerEnter(rt::Collider2D& other) override;

 protected:
  virtual void OnInitialized() {}
  /// What a fresh instance is, kept when ProjectileReuse makes one ...
  virtual void RememberFresh();
  /// ... and given back to an instance it hands out again: its whole ProjectileState as
  /// fresh. A kind of projectile adds its own state (and what its flights change on other
  /// components) and calls the base.
  virtual void Renew();
  virtual void OnNotCollideWith(rt::Collider2D& /*other*/) {}
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(rt::Collider2D& /*other*/, ICanTakeDamage& /*receiver*/) {}
  virtual void OnCollideTakeDamageBodyPart(rt::Collider2D& /*other*/, ICanTakeDamageBodyPart& /*receiver*/) {}
  virtual void OnCollideOther(rt::Collider2D& /*other*/) {}

 private:
  friend class ProjectileReuse;
  /// The state as a fresh instance has it.
  ProjectileState fresh_;
  /// The template ProjectileReuse made it of; null when it was made otherwise.
  const rt::Template* reuseAs_ = nullptr;
  /// Waiting in ProjectileReuse's list.
  bool waiting_ = false;
};
