#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/archers/CheckTargetHelper.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/combat/ATTACKTYPE.h"
#include "game/combat/DIEBEHAVIOR.h"
#include "game/combat/ENEMYEFFECT.h"
#include "game/combat/ENEMYSTATE.h"
#include "game/combat/ENEMYTYPE.h"
#include "game/combat/HITBEHAVIOR.h"
#include "game/combat/HealthBarEnemyNew.h"
#include "game/combat/ICanTakeDamage.h"
#include "game/combat/STARTBEHAVIOR.h"
#include "game/level/IListener.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceList.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"

/// The base of every combatant: the ground enemies and the archers on the fortress. It owns
/// the configuration they share, the behaviour state, the one status effect, health and its
/// bar, the entry onto the battlefield, the damage pipeline, the first-sighting reaction and
/// the common part of dying. Movement, attacks and animation belong to the subclasses.
///
/// Subclasses that override a hook or operation run the base's first (Die: once).
class Enemy : public rt::Behaviour, public ICanTakeDamage, public IListener, public rt::InstanceList<Enemy> {
 public:
  /// Children a combatant has room for beyond its own before arrows stuck in it make the
  /// list grow (thirty archers' double volley at the front one lands about this many).
  static constexpr int kStuckArrowRoom = 32;

  // ---- Configuration (set per object; these are the defaults) ---------------------------

  /// The persisted upgrade record of this combatant type, if any.
  rt::Handle<UpgradedCharacterParameter> upgradedCharacterID;
  ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
  /// When false, gravity becomes 0 before the first frame.
  bool useGravity = false;
  /// Downward acceleration, units per second squared.
  float gravity = 35.0f;
  /// Walking speed, units per second.
  float walkSpeed = 3.0f;
  ATTACKTYPE attackType = ATTACKTYPE::RANGE;
  STARTBEHAVIOR startBehavior = STARTBEHAVIOR::WALK_LEFT;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  HITBEHAVIOR hitBehavior = HITBEHAVIOR::NONE;
  /// Seconds from the start of a burrow-up entry to the end of spawning.
  float spawnDelay = 1.0f;
  /// Factor on movement speed; poison lowers it.
  float multipleSpeed = 1.0f;
  /// Maximum health; expected above 0.
  int32_t health = 100;
  /// Created (not pooled) at the combatant's position at death.
  const rt::Template* dieFX = nullptr;
  /// Pooled, placed near the hit point on every hit.
  const rt::Template* hitFX = nullptr;
  /// Pooled, shown by the subclasses when the dead combatant is removed.
  const rt::Template* disableFX = nullptr;
  /// Where disableFX is shown.
  rt::Handle<rt::Transform> spawnDisableFX;
  /// Pooled puddle under the combatant on every hit and at an explosion death.
  const rt::Template* bloodPuddleFX = nullptr;
  /// Pooled pieces shown at an explosion death.
  std::vector<const rt::Template*> explosionFX;
  /// Half-extent of the scatter of hitFX around the hit point.
  rt::Vector2 randomHitPoint{0.2f, 0.2f};
  /// Half-extent of the puddle scatter on a hit; doubled at an explosion death.
  rt::Vector2 randomBloodPuddlePoint{0.5f, 0.25f};
  /// Offset of the health bar and of floating damage numbers from the combatant.
  rt::Vector2 healthBarOffset{0.0f, 1.5f};
  bool canBeFreeze = true;
  bool canBeBurn = true;
  bool canBePoison = true;
  bool canBeShock = true;
  /// Pooled, placed at the last hit point when the combatant dies frozen.
  const rt::Template* dieFrozenFX = nullptr;
  /// Poison resistance in percentage points.
  float resistPoisonPercent = 10.0f;
  /// multipleSpeed while poisoned.
  float poisonSlowSpeed = 0.3f;
  /// Nominal poison damage per tick; replaced by each poisoning.
  float damagePoisonPerSecond = 0.0f;
  /// Shock duration in seconds.
  float timeShocking = 2.0f;
  std::vector<rt::AudioClipRef> soundHit;
  float soundHitVol = 0.5f;
  std::vector<rt::AudioClipRef> soundDie;
  float soundDieVol = 0.5f;
  std::vector<rt::AudioClipRef> soundDieBlow;
  float soundDieBlowVol = 0.5f;
  std::vector<rt::AudioClipRef> soundSpawn;
  float soundSpawnVol = 0.5f;
  /// Seconds the combatant stands idle after first sighting a target.
  float delayChasePlayerWhenDetect = 1.0f;

  // ---- Run-time state -------------------------------------------------------------------

  ENEMYSTATE enemyState = ENEMYSTATE::IDLE;
  ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
  /// Remaining health; health before the first frame.
  int32_t currentHealth = 0;
  /// Contact point of the last hit.
  rt::Vector2 hitPos{};
  /// `force` of the last hit.
  rt::Vector2 knockBackForce{};
  /// True from activation until death or game over.
  bool isPlaying = false;
  /// While true, damage is ignored and the first-sighting reaction waits.
  bool isStopping = false;
  /// Set by the subclasses' stun; the first-sighting reaction waits while it is true.
  bool isStunning = false;
  /// Made from the "HealthBar" template before the first frame; empty when that failed.
  rt::Handle<HealthBarEnemyNew> healthBar;
  rt::Handle<rt::Animator> anim;
  /// Current walking speed; walkSpeed before the first frame.
  float moveSpeed = 0.0f;
  rt::Handle<CheckTargetHelper> checkTarget;
  /// Set when the first-sighting reaction begins; cleared at death.
  bool isPlayerDetected = false;
  /// Per-frame damage of the current burn and shock.
  float damageBurningPerFrame = 0.0f;
  float damageShockingPerFrame = 0.0f;

  // ---- Hooks ------------------------------------------------------------------------------

  /// Registers with GameManager (when one exists) and starts playing.
  void OnEnable() override;
  /// Health, speed, health bar, animator, probe and the entry by startBehavior.
  void Start() override;
  /// Per-frame damage of a burn or a shock, and the bar's x scale kept to the combatant's sign.
  void Update() override;
  void FixedUpdate() override {}
  /// The health bar goes with its combatant.
  void OnDestroy() override;

  // ---- Operations ---------------------------------------------------------------------

  /// True when the combatant is turned 180 degrees about the vertical axis.
  bool isFacingRight() const;
  /// Ends a burrow-up entry: SPAWNING becomes WALK while playing; otherwise nothing.
  void FinishSpawning();
  /// Set the named parameter of anim; nothing without an animator.
  void AnimSetTrigger(const std::string& name);
  void AnimSetBool(const std::string& name, bool value);
  void AnimSetFloat(const std::string& name, float value);
  void SetEnemyState(ENEMYSTATE state) { enemyState = state; }
  void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }

  /// The damage pipeline: the integer part of `damage` comes off, the number floats in red,
  /// hit effects are placed, the bar updates; then death, or the weapon effect and Hit.
  /// Ignored after death and while isStopping.
  void TakeDamage(float damage, rt::Vector2 force, rt::Vector2 hitPoint, rt::GameObject* instigator, BODYPART bodyPart,
                  std::shared_ptr<const WeaponEffect> weaponEffect, WEAPON_EFFECT forceEffect) final;
  /// Takes the integer part of `_damage` off (burn and shock); kills at 0. Nothing after death.
  void CheckDamagePerFrame(float _damage);

  /// The first-sighting reaction: one frame later (and once neither stopping nor stunned)
  /// it marks the target seen, stands idle for `delayChase` seconds when that is above 0 and
  /// walks unless it attacks by then. Nothing once the target has been seen.
  virtual void DetectPlayer(float delayChase);
  /// The reaction to a hit that did not kill: the hit sound, and KnockBack when the
  /// combatant can be knocked back. The base uses none of the arguments.
  virtual void Hit(rt::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock);
  virtual void KnockBack(rt::Vector2 /*force*/, float /*stunningTime*/) {}
  /// The common part of dying: stop playing, leave the listeners, DEATH, rewards, death
  /// effects and sounds. A combatant that is already dead is left as it is.
  virtual void Die();

  /// A combatant still playing stops and stands idle.
  void IGameOver() override;

  // ---- Status effects (one at a time, in enemyEffect) ----------------------------------

  /// Freezes for `time` seconds, unless already frozen or stunned; clears a burn or shock
  /// first, and freezes only when canBeFreeze.
  virtual void Freeze(float time, rt::GameObject* instigator);
  /// Ends a freeze if one is on.
  void UnFreeze();
  /// A lightning stun of `time` seconds, recorded as FREEZE, whatever canBeFreeze says.
  virtual void Lighting(float time, rt::GameObject* instigator);
  /// Ends a lightning stun (a FREEZE) if one is on.
  void UnLighting();
  /// Burns for 1 second, `damage` per frame.
  virtual void Burning(float damage, rt::GameObject* instigator);
  /// Ends a burn if one is on.
  void BurnOut();
  /// Poisons: slows the combatant and deals one tick per whole second of `time`, each a
  /// part of `damage` reduced by the resistance. A running poison is not renewed.
  virtual void Poison(float damage, float time, rt::GameObject* instigator);
  /// Ends a poison if one is on, giving the speed back.
  void PoisonEnd();
  /// Shocks for timeShocking seconds, `damage` per frame.
  virtual void Shoking(float damage, rt::GameObject* instigator);
  /// Ends a shock if one is on.
  void UnShock();

  virtual void Stun(float /*time*/) {}
  virtual void StunManuallyOn() {}
  virtual void StunManuallyOff() {}

  /// Marks the hits dealt while it lives as critical for the event trace (the hitter decides
  /// criticals; the damage contract does not carry the flag). Nestable, game thread only.
  class CriticalHit {
   public:
    explicit CriticalHit(bool critical) : previous_(critical_) { critical_ = critical; }
    ~CriticalHit() { critical_ = previous_; }
    CriticalHit(const CriticalHit&) = delete;
    CriticalHit& operator=(const CriticalHit&) = delete;

   private:
    friend class Enemy;
    bool previous_;
    static inline bool critical_ = false;
  };

 protected:
  // The stun every ground combatant shares (the ground enemies and the archers' bodies use
  // these for Stun, StunManuallyOn and StunManuallyOff).
  /// Trigger "stun"; stunned for `time` seconds of game time.
  void StunFor(float time);
  /// Trigger "stun"; stunned until StunRelease.
  void StunHold();
  void StunRelease() { isStunning = false; }

  // The death of a body every ground combatant shares (the ground enemies and the archers
  // end their Die with these, around what only they show).
  /// After the base's Die: pending delayed calls cancelled, box colliders off.
  void StopBodyAtDeath();
  /// How the dead body goes: one that died burning is removed by the burn's own routine; an
  /// explosion, or the DESTROY behaviour, deactivates it at once; otherwise it lies for the
  /// "Die" clip's length and `liesAfterClip` seconds more, then disableFX shows (at
  /// spawnDisableFX, or where the body is) and the object is deactivated.
  void RemoveBodyAfterDeath(float liesAfterClip);

 private:
  void MakeHealthBar();
  /// currentHealth / health, or 0 for a combatant configured without health.
  float HealthFraction() const;
  void ShowDamageText(int32_t amount) const;
  /// Takes the next instance of a pooled effect, activated, and places it in the plane.
  static void PlacePooled(const rt::Template* source, rt::Vector2 at);

  rt::Routine DetectPlayerRoutine(float delayChase);
  /// The status-effect operations, in the order of the rules table (Enemy.cpp).
  enum class EffectOperation { Freeze, Lighting, Burning, Poison, Shoking };
  /// What the rules table says for `operation` and the effect on now: false when the effect
  /// keeps the operation out; otherwise clears the effect if the operation replaces it (a
  /// freeze through UnFreeze) and gives true.
  bool MakeRoomFor(EffectOperation operation);

  rt::Routine FreezeRoutine(float time);
  rt::Routine LightingRoutine(float time);
  rt::Routine BurnRoutine(float time);
  rt::Routine PoisonRoutine(float time);
  rt::Routine ShockRoutine(float time);
  rt::Routine StunRoutine(float time);
  rt::Routine RemoveBodyAfter(float delay);
  /// Writes an "effect" event for every change of enemyEffect since the last one.
  void TraceEffectChange();
  ENEMYEFFECT tracedEffect_ = ENEMYEFFECT::NONE;
};
