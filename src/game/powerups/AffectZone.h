#pragma once

#include <cstddef>
#include <vector>

#include "game/combat/Enemy.h"
#include "game/powerups/AffectZoneType.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace rt {
class Collider2D;
}

/// One zone slot of the battlefield (with a trigger collider and, optionally, an animator
/// with the bool "isActivating"): it keeps the enemies that touch it and, once cast, hurts
/// them by the spell's type. Lightning and poison end their lifetime after Active, frost
/// after its one pass.
class AffectZone : public rt::Behaviour {
 public:
  /// The effect routine has armed.
  bool isActived = false;
  float lightingActiveTime = 3.0f;
  float lightingDamage = 10.0f;
  /// Pooled, shown on each struck enemy (its lifetime is its own).
  const rt::Template* lightingFX = nullptr;
  float lightingRate = 1.0f;
  rt::AudioClipRef lightingSound;
  /// Freeze given to each enemy, and the lifetime of its effect.
  float frozenAffectTime = 3.0f;
  float frozenDamage = 10.0f;
  const rt::Template* frozenFX = nullptr;
  rt::AudioClipRef forzenSound;
  /// Lifetime of the zone, and the poison's length given to each enemy.
  float poisonActiveTime = 3.0f;
  /// Lifetime of the poison effect object.
  float poisonAffectTime = 3.0f;
  float poisonDamage = 10.0f;
  const rt::Template* poisonFX = nullptr;
  float poisonRate = 0.5f;
  rt::AudioClipRef poisonSound;
  /// The enemies whose colliders touch the zone; new and empty on each activation.
  /// Enemies the zone's lists have room for from their making (more than a field holds at once).
  static constexpr size_t kCrowdRoom = 256;
  std::vector<rt::Handle<Enemy>> listEnemyInZone;
  AffectZoneType zoneType = AffectZoneType::Lighting;
  /// A cast that finds the zone empty still spends the cooldown; the spell's effect then
  /// shows at this many spots across the zone, so the player sees where it went.
  int emptyCastSpots = 3;
  /// Height above the zone's bottom of those spots: where a standing enemy is struck.
  static constexpr float kEmptyCastHeight = 0.8f;
  /// The slot's own animator, found on creation.
  rt::Handle<rt::Animator> anim;

  /// Starts the effect of `_type`; nothing while it is armed already.
  void Active(AffectZoneType _type);
  /// Ends the effect, frees the manager and hides the slot.
  void Stop();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(rt::Collider2D& other) override;
  void OnTriggerExit(rt::Collider2D& other) override;

 private:
  rt::Routine Effect();
  rt::Routine StopAfter(float seconds);
  void PlaceFX(const rt::Template* fx, const Enemy& enemy, float lifetime);
  void PlaceFXAt(const rt::Template* fx, rt::Vector3 at, float lifetime);
  /// The spell's effect over the zone with its sound, once, for a cast that found nobody.
  void ShowEmptyCast();

  /// The walk's copy of the enemies in the zone, kept from tick to tick so that a tick
  /// allocates nothing; whether a walk (which may wait between enemies) is using it. Every
  /// walk ends when the zone's routines are stopped.
  std::vector<rt::Handle<Enemy>> walk_;
  bool walking_ = false;
  /// The lightning's weapon record, made at the first strike and shared by all (only read).
  std::shared_ptr<const WeaponEffect> strike_;
  /// The weapon record of a lightning strike (an effect and nothing else), shared by all.
  static std::shared_ptr<const WeaponEffect> Strike();
};
