#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/archers/CheckTargetHelper.h"
#include "game/archers/NumberArrow.h"
#include "game/combat/Enemy.h"
#include "game/combat/WeaponEffect.h"
#include "game/physics/Controller2D.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit2D.h"

namespace rt {
class GameObject;
}

/// An archer on the fortress: a combatant that finds its own targets, works out a ballistic
/// launch angle and looses one or two arrows, then reloads. Its body walks and falls with the
/// raycast controller (GroundMotion, shared with the ground enemies), and holds still while its probe sees something, while
/// it reloads and while it is shocked.
///
/// The archer looks for targets on GameManager's layerEnemy only; the arrows it makes are on
/// their own layer and never count as targets (see Projectile). With onlyShootTargetInFront
/// it chooses only among the enemies on the side it faces. A dead archer never shoots.
class Player_Archer : public Enemy {
 public:
  /// Radius of the search for candidate targets around the archer.
  static constexpr float kTargetSearchRadius = 100.0f;

  // ---- Shooting configuration -----------------------------------------------------------

  /// The probe that gates shooting and holds the archer still.
  rt::Handle<CheckTargetHelper> checkTargetHelper;
  /// Double: this archer always looses two arrows.
  NumberArrow numberArrow = NumberArrow::Single;
  /// Minimum seconds from a shot to the end of the reload wait.
  float shootRate = 1.0f;
  /// Launch speed of the arrows, units per second.
  float force = 20.0f;
  /// Added to the aim point.
  rt::Vector2 aimOffset{0.1f, 0.1f};
  rt::Handle<rt::GameObject> iconIce;
  rt::Handle<rt::GameObject> iconPoison;
  rt::Handle<rt::GameObject> iconDoubleArrow;
  /// Handed to every arrow; replaced by the type's record when the type has one.
  std::shared_ptr<const WeaponEffect> weaponEffect;
  int32_t damageMin = 30;
  int32_t damageMax = 50;
  /// Sampling step of the simulated arc, in physics steps.
  float stepCheck = 0.1f;
  /// Angle increment of the search, degrees.
  float stepAngle = 1.0f;
  /// Gravity factor of the simulated arc and of the arrows.
  float gravityScale = 3.5f;
  bool onlyShootTargetInFront = true;
  /// The arrow template (an ArrowProjectile).
  const rt::Template* arrow = nullptr;
  /// Chance of a critical shot, 0..1.
  float criticalRate = 0.1f;
  /// Launch point; the archer's own position when not set.
  rt::Handle<rt::Transform> firePostion;
  float soundShootVolume = 0.5f;
  std::vector<rt::AudioClipRef> soundShoot;

  // ---- Shooting state ----------------------------------------------------------------------

  /// The latest point sampled on a simulated arc.
  float x1 = 0.0f;
  float y1 = 0.0f;
  bool isTargetRight = false;
  /// Scaled time of the latest shot.
  float lastShoot = 0.0f;
  bool isAvailable = true;
  bool isLoading = false;
  rt::Vector2 autoShootPoint{};
  rt::Handle<rt::Transform> target;

  // ---- Body ----------------------------------------------------------------------------------

  bool isDead = false;
  /// Units per second; z stays 0.
  rt::Vector3 velocity{};
  /// (1, 0) or (-1, 0).
  rt::Vector2 _direction{-1.0f, 0.0f};
  rt::Handle<Controller2D> controller;
  float velocityXSmoothing = 0.0f;

  // ---- Hooks ---------------------------------------------------------------------------------

  /// The base's start, the controller, the facing, the markers, the targeting routine and
  /// the values of the archer's type.
  void Start() override;
  /// The base's frame, the animation parameters and the first sighting.
  void Update() override;
  /// Movement, while the level is being played.
  void LateUpdate() override;

  // ---- Operations ------------------------------------------------------------------------

  /// Starts a shot at `target` if the archer is ready, alive, the level is being played
  /// and (with onlyShootTargetInFront) the aim point is on the side it faces.
  void Shoot();
  static rt::Vector2 AngleToVector2(float degree);
  static float Vector2ToAngle(rt::Vector2 vec2);

  void Flip();
  void SetForce(float x, float y) { velocity = {x, y, 0.0f}; }
  void Victory() { AnimSetBool("victory", true); }

  void DetectPlayer(float delayChase) override { Enemy::DetectPlayer(delayChase); }
  /// No reaction while not playing or stunned; otherwise the base's hit, then (alive) the
  /// trigger "hit" and a push-back.
  void Hit(rt::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
  void KnockBack(rt::Vector2 force, float stunningTime) override;
  /// Once: the base's death, then the archer stops shooting, loses its box colliders,
  /// plays one of its two deaths and is removed after its "Die" clip and two seconds.
  void Die() override;
  void Stun(float time) override;
  void StunManuallyOn() override;
  void StunManuallyOff() override;

 private:
  /// +1 facing right, -1 facing left.
  int FacingSign() const { return isFacingRight() ? 1 : -1; }
  bool LevelPlaying() const;
  /// The nearest candidate (horizontally) among the enemies around; nothing when none.
  void ChooseTarget();
  void LooseArrows(rt::Vector2 launch, rt::Vector2 aim, float angle);
  void LooseArrow(rt::Vector2 launch, float angle, bool critical, WEAPON_EFFECT forced, float aimHeight);

  rt::Routine AutoCheckAndShoot();
  rt::Routine CheckTarget();
  rt::Routine ReloadingCo();

  /// One list for the target searches of every archer, kept from search to search so that a
  /// search allocates nothing once it has grown to the crowd of enemies.
  static inline thread_local std::vector<rt::RaycastHit2D> around_;
  /// The points of the hits that came nearer than all before them, in the order met.
  static inline thread_local std::vector<rt::Vector2> nearer_;
};
