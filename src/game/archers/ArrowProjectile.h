#pragma once

#include <cstdint>
#include <memory>

#include "game/archers/ArrowProjectileState.h"
#include "game/archers/Projectile.h"
#include "game/combat/ICanTakeDamage.h"
#include "game/combat/WEAPON_EFFECT.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

/// The archers' arrow: a physics body launched with a velocity and a gravity scale. It
/// points where it flies, finds its hit by a line cast from where it was at the end of the
/// previous frame, deals its damage through ICanTakeDamage, sticks in what it hit and is
/// released a moment later.
///
/// Every arrow is released (destroyed) at the end of its removal, or given back to
/// ProjectileReuse when that handed it out, and arrows are not level listeners, so a level's
/// objects and listener list do not grow with the shots fired. The arrow is on the "Arrow"
/// layer (see Projectile) and needs a child named "head" (its tip) and a Rigidbody2D.
class ArrowProjectile : public Projectile, public ArrowProjectileState, public ICanTakeDamage {
 public:
  /// The child that is put on the hit point.
  static constexpr const char* kHeadName = "head";
  /// How long an arrow stays stuck in something that takes no damage, and how long a miss
  /// falls before it is released.
  static constexpr float kStuckTime = 3.0f;

  /// Sets the launch: damage drawn from [damageMin, damageMax) (equal bounds give that
  /// value), the body's gravity scale and velocity, the critical flag, the records and the
  /// miss height.
  void Init(int32_t damageMin, int32_t damageMax, rt::Vector2 velocityForce, float gravityScale, bool isCritical,
            std::shared_ptr<const WeaponEffect> _arrowEffect, WEAPON_EFFECT _forceEffect, float _disableAtYPos);

  /// Ready to fly again: the countdown, a dynamic body.
  void OnEnable() override;
  void Start() override;
  /// Points along the flight, line-casts for a hit, counts down and tests for a miss.
  void Update() override;
  /// A launched arrow deactivated from outside (what it sticks in went away) is released.
  void OnDisable() override;
  /// Arrows find their hits by line cast only.
  void OnTriggerEnter(rt::Collider2D& /*other*/) override {}

  /// Hit by something (a bullet): removed one frame later, silently.
  void TakeDamage(float damage, rt::Vector2 force, rt::Vector2 hitPoint, rt::GameObject* instigator, BODYPART bodyPart,
                  std::shared_ptr<const WeaponEffect> weaponEffect, WEAPON_EFFECT forceEffect) override;

 protected:
  void OnCollideTakeDamage(rt::Collider2D& other, ICanTakeDamage& receiver) override;
  void OnCollideOther(rt::Collider2D& other) override;
  /// Also the ArrowProjectileState and the flying image; a renewed arrow starts a new flight,
  /// and its previous position is where it now is, as its start hook (which it does not get
  /// again) would have it.
  void RememberFresh() override;
  void Renew() override;

 private:
  /// Puts the tip on the hit point and reacts to what was hit.
  void OnHit(const rt::RaycastHit2D& hit);
  /// Moves the arrow so that its "head" child lies on the hit point.
  void OnHitPoint(const rt::RaycastHit2D& hit);
  /// Turns along the way from oldPos to `now`, and casts that way against `mask`.
  rt::RaycastHit2D FlyFrom(rt::Vector2 now, rt::LayerMask mask);
  void StickTo(rt::GameObject& target);
  void Freeze();
  void StartDestroy(float delay, bool freeze);
  rt::Routine DestroyRoutine(float delay, bool freeze);
  void Release();

  /// Where the flight is; a renewed arrow starts a new one.
  struct Flight {
    bool launched = false;
    bool released = false;
    /// After a miss the arrow falls on and sticks in the ground if it reaches it.
    bool fallingAfterMiss = false;
  };
  Flight flight_;
  /// The state as a fresh arrow has it, and the flying image (its renderer's sprite).
  ArrowProjectileState freshArrow_;
  rt::SpriteRef freshImage_;
};
