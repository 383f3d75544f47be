/*
 * Runs a combatant's life from its start state through damage and status effects to its death.
 * Health is lowered by direct hits in TakeDamage, by burn and shock damage in Update and by the
 * ticks of PoisonRoutine, and all three end in Die, which acts only once. A single field,
 * enemyEffect, holds the current status effect; timed routines end it after checking that it is
 * still theirs. Die settles state, rewards and visuals, while stopping the body and removing it
 * are separate steps that read the effect Die leaves behind.
 */
#include "game/combat/Enemy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/combat/GiveCoinWhenDie.h"
#include "game/combat/GiveExpWhenDie.h"
#include "game/combat/WeaponEffectResolver.h"
#include "game/fx/AnimationHelper.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnemyManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/ui/level/FloatingTextManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
constexpr const char* kHealthBarTemplate = "HealthBar";
constexpr const char* kNoHealthBar =
    "Enemy: the \"HealthBar\" template cannot be made; combatants go without a health bar";
constexpr rt::Color kDamageTextColor{1.0f, 0.0f, 0.0f, 1.0f};

const char* EffectName(ENEMYEFFECT effect) {
  switch (effect) {
    case ENEMYEFFECT::NONE: return "NONE";
    case ENEMYEFFECT::BURNING: return "BURNING";
    case ENEMYEFFECT::FREEZE: return "FREEZE";
    case ENEMYEFFECT::SHOKING: return "SHOKING";
    case ENEMYEFFECT::POISON: return "POISON";
    case ENEMYEFFECT::EXPLOSION: return "EXPLOSION";
  }
  return "?";
}

const char* WeaponEffectName(WEAPON_EFFECT effect) {
  switch (effect) {
    case WEAPON_EFFECT::NONE: return "NONE";
    case WEAPON_EFFECT::LIGHTING: return "LIGHTING";
    case WEAPON_EFFECT::FREEZE: return "FREEZE";
    case WEAPON_EFFECT::POISON: return "POISON";
  }
  return "?";
}

rt::Vector2 Scatter(rt::Vector2 halfExtent) {
  // Two statements: the x draw comes first on every compiler.
  const float x = rt::Random::Range(-halfExtent.x, halfExtent.x);
  const float y = rt::Random::Range(-halfExtent.y, halfExtent.y);
  return {x, y};
}
}  // namespace

// ---- Entry ---------------------------------------------------------------------------------

void Enemy::OnEnable() {
  // Die takes this registration back, so a dead combatant gets no more level broadcasts.
  if (GameManager::Instance) GameManager::Instance->AddListener(this);
  isPlaying = true;
}

void Enemy::Start() {
  // Arrows stick in a combatant as its children until they are put away: room for a
  // volley's worth, made now rather than when it lands.
  transform().ReserveChildren(kStuckArrowRoom);
  // Without gravity the value itself is zeroed, so code that applies it needs no test of the flag.
  if (!useGravity) gravity = 0.0f;
  currentHealth = health;
  moveSpeed = walkSpeed;
  MakeHealthBar();
  anim = GetComponent<rt::Animator>();
  checkTarget = GetComponent<CheckTargetHelper>();

  switch (startBehavior) {
    case STARTBEHAVIOR::NONE:
    // The three cases differ in nothing here; a walking direction has to come from elsewhere.
    case STARTBEHAVIOR::WALK_RIGHT:
    case STARTBEHAVIOR::WALK_LEFT:
      enemyState = ENEMYSTATE::WALK;
      break;
    case STARTBEHAVIOR::BURROWUP:
      SoundManager::PlaySfx(soundSpawn, soundSpawnVol);
      enemyState = ENEMYSTATE::SPAWNING;
      AnimSetTrigger("spawn");
      // The combatant stays in SPAWNING for spawnDelay seconds; FinishSpawning then checks that
      // nothing else changed its state meanwhile.
      CallLater("FinishSpawning", spawnDelay, [this] { FinishSpawning(); });
      break;
    // The state is left as it was, so whatever handles the parachute has to set the next one.
    case STARTBEHAVIOR::PARACHUTE:
      break;
  }
}

void Enemy::MakeHealthBar() {
  const rt::Template* source = rt::FindTemplate(kHealthBarTemplate);
  HealthBarEnemyNew* bar = nullptr;
  if (source != nullptr) {
    rt::GameObject& made = rt::Instantiate(*source, rt::Vector3(healthBarOffset), rt::Quaternion::identity());
    bar = made.GetComponent<HealthBarEnemyNew>();
    // An object made from a template that lacks the bar component is of no use and would stay in
    // the scene, so it is destroyed before the error path.
    if (bar == nullptr) rt::Destroy(made);
  }
  if (bar == nullptr) {
    // Every combatant of a level meets the same missing template: say it once, then let them
    // fight without bars rather than not at all.
    if (rt::Log::Count(rt::LogLevel::Error, kNoHealthBar) == 0) rt::Log::Error(kNoHealthBar);
    return;
  }
  healthBar = bar;
  bar->Init(&transform(), rt::Vector3(healthBarOffset));
}

void Enemy::OnDestroy() {
  // The bar was instantiated as an object of its own, so it is destroyed explicitly along with its
  // combatant.
  if (healthBar) rt::Destroy(healthBar->gameObject());
}

void Enemy::FinishSpawning() {
  // A combatant killed, or stopped by game over, during the spawn delay must not start walking
  // when the delayed call arrives.
  if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) enemyState = ENEMYSTATE::WALK;
}

// ---- Every frame ---------------------------------------------------------------------------

void Enemy::Update() {
  // Effects are compared once per frame, before this frame's burn or shock damage can lead to Die
  // and change the effect.
  TraceEffectChange();
  // The amount is taken once per Update call, with no factor for the frame's length.
  if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
  if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);

  if (healthBar) {
    rt::Transform& bar = healthBar->transform();
    const rt::Vector3 scale = bar.localScale();
    // The bar's x scale takes the sign of the combatant's. Taking the absolute value first keeps
    // the result the same on repeated frames: an owner at -1 turns 0.5 into -0.5, and the next
    // frame gives -0.5 again.
    const float x = transform().localScale().x <= 0.0f ? -std::fabs(scale.x) : std::fabs(scale.x);
    bar.SetLocalScale({x, scale.y, 0.0f});
  }
}

void Enemy::CheckDamagePerFrame(float _damage) {
  // Needed because a combatant that dies burning keeps the BURNING effect, so Update goes on
  // calling this until the body is removed.
  if (enemyState == ENEMYSTATE::DEATH) return;
  // The fraction is dropped before subtracting: 2.7 takes 2 points.
  currentHealth = rt::Mathf::SubtractClamped(currentHealth, rt::Mathf::TruncateClamped(_damage));
  if (healthBar) healthBar->UpdateValue(HealthFraction());
  if (currentHealth <= 0) Die();
}

// ---- Damage --------------------------------------------------------------------------------

void Enemy::TakeDamage(float damage, rt::Vector2 force, rt::Vector2 hitPoint, rt::GameObject* instigator,
                       BODYPART /*bodyPart*/, std::shared_ptr<const WeaponEffect> weaponEffect,
                       WEAPON_EFFECT forceEffect) {
  // A stopped combatant ignores the hit entirely: no health is lost, no text is shown and no
  // effect takes hold.
  if (enemyState == ENEMYSTATE::DEATH || isStopping) return;

  // Kept beyond this call, since Die places the frozen-death effect at the last hit point.
  hitPos = hitPoint;
  // Health, floating text and trace share this one whole number, so what the player reads is what
  // was subtracted.
  const int32_t taken = rt::Mathf::TruncateClamped(damage);
  currentHealth = rt::Mathf::SubtractClamped(currentHealth, taken);
  ShowDamageText(taken);
  // Has to be stored before Hit, which knocks back with this field and ignores its own force
  // argument.
  knockBackForce = force;

  if (hitFX != nullptr) {
    if (rt::GameObject* fx = SpawnSystemHelper::GetNextObject(hitFX, true).Get())
      fx->transform().SetPosition(rt::Vector3(hitPos + Scatter(randomHitPoint)));
  }
  if (bloodPuddleFX != nullptr) {
    if (rt::GameObject* puddle = SpawnSystemHelper::GetNextObject(bloodPuddleFX, true).Get())
      puddle->transform().SetPosition(rt::Vector3(transform().position().xy() + Scatter(randomBloodPuddlePoint)));
  }
  if (healthBar) healthBar->UpdateValue(HealthFraction());

  if (rt::Trace::IsOpen()) {
    // Resolved here only to name the effect in the trace. It is the effect the weapon carries, not
    // proof that it took hold, because the chance is rolled further down.
    const WEAPON_EFFECT effect =
        weaponEffect ? WeaponEffectResolver::Resolve(weaponEffect.get(), forceEffect).effect : WEAPON_EFFECT::NONE;
    rt::Trace::Emit("hit", {{"target", rt::Trace::Id(gameObject())},
                            {"damage", taken},
                            {"critical", CriticalHit::critical_},
                            {"effect", WeaponEffectName(effect)},
                            {"health", currentHealth}});
  }

  // Death is decided before the weapon effect is applied, so a killing hit never starts a freeze,
  // stun or poison.
  if (currentHealth <= 0) {
    // Must come before Die, which chooses the explosion by this effect. It replaces whatever was
    // on, so a frozen combatant that blows up does not show the frozen-death effect.
    if (dieBehavior == DIEBEHAVIOR::BLOWUP) enemyEffect = ENEMYEFFECT::EXPLOSION;
    Die();
    return;
  }

  if (weaponEffect) {
    const WeaponEffectResolver::Result effect = WeaponEffectResolver::Resolve(weaponEffect.get(), forceEffect);
    switch (effect.effect) {
      case WEAPON_EFFECT::LIGHTING:
        // The stun lasts half a second and needs no roll. Unlike freeze and poison it goes on to
        // Hit, so the sound and knockback still follow.
        Lighting(0.5f, instigator);
        break;
      case WEAPON_EFFECT::FREEZE:
        // A freeze hit never reaches Hit, whether the roll holds or not.
        if (WeaponEffectResolver::Roll(effect.chance)) Freeze(effect.time, instigator);
        return;
      case WEAPON_EFFECT::POISON:
        // As with a freeze, the hit ends here even when the roll fails, without hit sound or
        // knockback.
        if (WeaponEffectResolver::Roll(effect.chance)) Poison(effect.damagePerSec, effect.time, instigator);
        return;
      case WEAPON_EFFECT::NONE:
        break;
    }
  }
  Hit(force, false, false, false);
}

// All parameters are ignored; the knockback uses the force TakeDamage saved.
void Enemy::Hit(rt::Vector2 /*force*/, bool /*pushBack*/, bool /*knockDownRagdoll*/, bool /*shock*/) {
  SoundManager::PlaySfx(soundHit, soundHitVol);
  if (hitBehavior == HITBEHAVIOR::CANKNOCKBACK) KnockBack(knockBackForce, 0.0f);
}

float Enemy::HealthFraction() const {
  // Guards the division for a combatant set up without health. Otherwise 30 left of 120 gives
  // 0.25.
  if (health <= 0) return 0.0f;
  return static_cast<float>(currentHealth) / static_cast<float>(health);
}

void Enemy::ShowDamageText(int32_t amount) const {
  if (!FloatingTextManager::Instance) return;
  FloatingTextManager::Instance->ShowText(std::to_string(amount), healthBarOffset, kDamageTextColor,
                                          transform().position().xy(), -1);
}

void Enemy::PlacePooled(const rt::Template* source, rt::Vector2 at) {
  if (rt::GameObject* fx = SpawnSystemHelper::GetNextObject(source, true).Get())
    fx->transform().SetPosition(rt::Vector3(at));
}

// ---- Sighting ------------------------------------------------------------------------------

void Enemy::DetectPlayer(float delayChase) {
  // Once the routine has set the flag, further sightings are ignored until Die clears it.
  if (isPlayerDetected) return;
  StartRoutine(DetectPlayerRoutine(delayChase));
}

// Waits at least one frame, then for as long as the combatant is stopped or stunned, before the
// sighting counts. Death is tested after each wait because the state may have changed while the
// routine slept.
rt::Routine Enemy::DetectPlayerRoutine(float delayChase) {
  co_await rt::NextFrame{};
  while (isStopping || isStunning) co_await rt::NextFrame{};
  isPlayerDetected = true;
  // DEATH is final: a combatant that died while this waited must not stand up again.
  if (enemyState == ENEMYSTATE::DEATH) co_return;
  if (delayChase > 0.0f) {
    // The combatant stands still for delayChase seconds before it sets off; with 0 it goes
    // straight on to walking.
    enemyState = ENEMYSTATE::IDLE;
    co_await rt::WaitSeconds{delayChase};
  }
  if (enemyState == ENEMYSTATE::DEATH) co_return;
  // An attack that began during the delay is kept rather than turned back into a walk.
  if (enemyState != ENEMYSTATE::ATTACK) enemyState = ENEMYSTATE::WALK;
}

// ---- Death ---------------------------------------------------------------------------------

void Enemy::StopBodyAtDeath() {
  // Drops delayed calls still pending, so none of them acts on the dead body.
  CancelAllCalls();
  // With its boxes off, the body no longer blocks or catches anything through them. A combatant
  // may carry several, so they are all switched off.
  for (rt::BoxCollider2D* box : gameObject().GetComponents<rt::BoxCollider2D>()) box->SetEnabled(false);
}

void Enemy::RemoveBodyAfterDeath(float liesAfterClip) {
  // BurnRoutine is still waiting and deactivates the body itself. Going on would reach
  // StopAllRoutines and end that routine.
  if (enemyEffect == ENEMYEFFECT::BURNING) return;
  // These deaths leave no body to lie there, so the object goes at once and no \"Die\" clip is
  // waited for.
  if (enemyEffect == ENEMYEFFECT::EXPLOSION || dieBehavior == DIEBEHAVIOR::DESTROY) {
    gameObject().SetActive(false);
    return;
  }
  // Comes before the new routine starts, or it would stop that one too. It also ends status
  // routines still waiting, such as poison ticks.
  StopAllRoutines();
  // The body stays for the clip plus the extra time: a clip of 1.2 seconds and 0.5 extra remove it
  // after 1.7.
  StartRoutine(RemoveBodyAfter(AnimationHelper::getAnimationLength(anim.Get(), "Die") + liesAfterClip));
}

rt::Routine Enemy::RemoveBodyAfter(float delay) {
  co_await rt::WaitSeconds{delay};
  // The effect is placed while the body is still active, at the marker when one is set and
  // otherwise at the body's own position.
  if (disableFX != nullptr) {
    if (rt::GameObject* fx = SpawnSystemHelper::GetNextObject(disableFX, true).Get())
      fx->transform().SetPosition(spawnDisableFX ? spawnDisableFX->position() : transform().position());
  }
  gameObject().SetActive(false);
}

void Enemy::Die() {
  // Rewards are given once; a late poison tick or burn on a dead combatant changes nothing.
  if (enemyState == ENEMYSTATE::DEATH) return;
  isPlaying = false;
  if (GameManager::Instance) GameManager::Instance->RemoveListener(this);
  // Set before the rewards and the death count, so a further call to Die from anything they
  // trigger returns at the guard above.
  enemyState = ENEMYSTATE::DEATH;
  isPlayerDetected = false;

  int coins = 0;
  int experience = 0;
  // Both reward components are optional; a combatant without one gives 0 of that reward.
  if (auto* coin = GetComponent<GiveCoinWhenDie>()) coins = coin->GiveCoin();
  if (auto* exp = GetComponent<GiveExpWhenDie>()) experience = exp->GiveExp();
  rt::Trace::Emit("death", {{"enemy", rt::Trace::Id(gameObject())}, {"coins", coins}, {"experience", experience}});
  if (LevelEnemyManager::Instance) LevelEnemyManager::Instance->CountDeath(gameObject());

  const rt::Vector3 position = transform().position();
  if (dieFX != nullptr) rt::Instantiate(*dieFX).transform().SetPosition(position);
  // Placed where the last hit struck rather than at the combatant's own position.
  if (enemyEffect == ENEMYEFFECT::FREEZE && dieFrozenFX != nullptr) PlacePooled(dieFrozenFX, hitPos);

  if (enemyEffect == ENEMYEFFECT::EXPLOSION) {
    // Range(2, 5) draws 2 to 4, so the first two passes always run, the third needs a 3 or 4 and
    // the fourth a 4. That makes two to four puddles, scattered over twice the usual extent.
    if (bloodPuddleFX != nullptr) {
      // The bound is drawn again before every pass, as the puddle count has always been.
      for (int i = 0; i < rt::Random::Range(2, 5); ++i)
        PlacePooled(bloodPuddleFX, position.xy() + Scatter(randomBloodPuddlePoint * 2.0f));
    }
    if (!explosionFX.empty()) {
      // The bound is redrawn here as well: Range(1, 3) draws 1 or 2, so one piece is certain and a
      // second appears only on a 2.
      for (int i = 0; i < rt::Random::Range(1, 3); ++i) {
        const int pick = rt::Random::Range(0, static_cast<int>(explosionFX.size()));
        const rt::Template* piece = explosionFX[static_cast<size_t>(pick)];
        // Requested with false and activated only after it is placed, so whatever the piece does
        // on activation happens at the right spot.
        if (rt::GameObject* shown = SpawnSystemHelper::GetNextObject(piece, false).Get()) {
          shown->transform().SetPosition(position);
          shown->SetActive(true);
        }
      }
    }
    SoundManager::PlaySfx(soundDieBlow, soundDieBlowVol);
  } else {
    // A shock ends with death, but BURNING must stay: RemoveBodyAfterDeath and BurnRoutine both
    // read it to decide who removes the body.
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
    SoundManager::PlaySfx(soundDie, soundDieVol);
  }
}

// ---- Listener ------------------------------------------------------------------------------

void Enemy::IGameOver() {
  // A dead combatant has isPlaying off already, so game over cannot turn DEATH back into IDLE.
  if (!isPlaying) return;
  enemyState = ENEMYSTATE::IDLE;
  isPlaying = false;
}

// ---- Small operations ----------------------------------------------------------------------

bool Enemy::isFacingRight() const {
  // Read back from a rotation, 180 comes out a hair off.
  return std::fabs(transform().eulerAngles().y - 180.0f) < 0.01f;
}

void Enemy::AnimSetTrigger(const std::string& name) {
  // A combatant without an animator, or one asked before Start has looked it up, skips the call.
  if (anim) anim->SetTrigger(name);
}

void Enemy::AnimSetBool(const std::string& name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void Enemy::AnimSetFloat(const std::string& name, float value) {
  if (anim) anim->SetFloat(name, value);
}

// ---- Status effects ------------------------------------------------------------------------
// Each operation first clears the effects it replaces, then takes hold only when its flag
// allows. The ending routines are never cancelled: each one ends its effect only if the effect
// is still its own kind when it wakes.

namespace {
// One bit per effect, so a rule can name several at once: FREEZE is 2 and gives 4. NONE gives 1,
// which no rule contains, so a combatant without an effect is neither kept out nor cleared.
constexpr unsigned Bit(ENEMYEFFECT effect) { return 1u << static_cast<unsigned>(effect); }

// Per operation: the effects that keep it out (it does nothing while one is on) and those it
// replaces (cleared first, whether or not the operation then takes hold). Any other effect
// stays unless the operation takes hold over it.
struct EffectRule {
  unsigned keptOutBy;
  unsigned replaces;
};
// Indexed by the value of EffectOperation, so the rows must keep the order of that enum.
constexpr EffectRule kEffectRules[] = {
    /* Freeze   */ {Bit(ENEMYEFFECT::FREEZE), Bit(ENEMYEFFECT::SHOKING) | Bit(ENEMYEFFECT::BURNING)},
    /* Lighting */ {Bit(ENEMYEFFECT::FREEZE), Bit(ENEMYEFFECT::SHOKING) | Bit(ENEMYEFFECT::BURNING)},
    /* Burning  */ {Bit(ENEMYEFFECT::BURNING), Bit(ENEMYEFFECT::FREEZE) | Bit(ENEMYEFFECT::SHOKING)},
    /* Poison   */
    {Bit(ENEMYEFFECT::BURNING) | Bit(ENEMYEFFECT::POISON), Bit(ENEMYEFFECT::FREEZE) | Bit(ENEMYEFFECT::SHOKING)},
    /* Shoking  */ {Bit(ENEMYEFFECT::SHOKING), Bit(ENEMYEFFECT::FREEZE) | Bit(ENEMYEFFECT::BURNING)},
};
}  // namespace

// Returns false when the current effect keeps the operation out, true otherwise. For example,
// poison on a burning combatant is refused, while burning on a frozen one first ends the freeze.
// Poison is in no replaces mask, so it stays until the caller writes its own effect over it.
bool Enemy::MakeRoomFor(EffectOperation operation) {
  const EffectRule& rule = kEffectRules[static_cast<size_t>(operation)];
  if ((rule.keptOutBy & Bit(enemyEffect)) != 0) return false;
  if ((rule.replaces & Bit(enemyEffect)) != 0) {
    // A freeze also holds an animator flag, so it ends through UnFreeze; the other effects
    // replaced here need only the field cleared.
    if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
    else enemyEffect = ENEMYEFFECT::NONE;
  }
  return true;
}

void Enemy::Freeze(float time, rt::GameObject* /*instigator*/) {
  // The order matters: room is made first, so a freeze hit ends a shock or burn even on a
  // combatant that cannot be frozen.
  if (!MakeRoomFor(EffectOperation::Freeze) || !canBeFreeze) return;
  enemyEffect = ENEMYEFFECT::FREEZE;
  StartRoutine(FreezeRoutine(time));
}

rt::Routine Enemy::FreezeRoutine(float time) {
  AnimSetBool("isFreezing", true);
  if (enemyEffect == ENEMYEFFECT::FREEZE) co_await rt::WaitSeconds{time};
  // UnFreeze tests the effect again, so waking after something else has taken over changes
  // nothing.
  UnFreeze();
}

void Enemy::UnFreeze() {
  if (enemyEffect != ENEMYEFFECT::FREEZE) return;
  enemyEffect = ENEMYEFFECT::NONE;
  AnimSetBool("isFreezing", false);
}

void Enemy::Lighting(float time, rt::GameObject* /*instigator*/) {
  if (!MakeRoomFor(EffectOperation::Lighting)) return;
  // A lightning stun is recorded as a freeze and takes hold whatever canBeFreeze says.
  enemyEffect = ENEMYEFFECT::FREEZE;
  StartRoutine(LightingRoutine(time));
}

rt::Routine Enemy::LightingRoutine(float time) {
  AnimSetBool("isLighting", true);
  if (enemyEffect == ENEMYEFFECT::FREEZE) co_await rt::WaitSeconds{time};
  UnLighting();
}

void Enemy::UnLighting() {
  if (enemyEffect != ENEMYEFFECT::FREEZE) return;
  enemyEffect = ENEMYEFFECT::NONE;
  AnimSetBool("isLighting", false);
}

void Enemy::Burning(float damage, rt::GameObject* /*instigator*/) {
  if (!MakeRoomFor(EffectOperation::Burning) || !canBeBurn) return;
  enemyEffect = ENEMYEFFECT::BURNING;
  // Update reads this on each frame while the effect is BURNING, so a new burn brings its own
  // rate.
  damageBurningPerFrame = damage;
  // A burn lasts one second whatever its damage.
  StartRoutine(BurnRoutine(1.0f));
}

rt::Routine Enemy::BurnRoutine(float time) {
  if (enemyEffect == ENEMYEFFECT::BURNING) co_await rt::WaitSeconds{time};
  // A combatant that died burning is removed here, since its death left this routine running.
  if (enemyState == ENEMYSTATE::DEATH) {
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
    gameObject().SetActive(false);
  }
  // Only a burn is cleared, so an effect that replaced it during the wait stays.
  if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::BurnOut() {
  if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::Poison(float damage, float time, rt::GameObject* /*instigator*/) {
  // As with the freeze, a freeze or shock is ended even when the combatant turns out to be immune
  // to poison.
  if (!MakeRoomFor(EffectOperation::Poison) || !canBePoison) return;
  enemyEffect = ENEMYEFFECT::POISON;
  damagePoisonPerSecond = damage;
  StartRoutine(PoisonRoutine(time));
}

rt::Routine Enemy::PoisonRoutine(float time) {
  AnimSetBool("isPoisoning", true);
  // Slows the combatant while the poison lasts; PoisonEnd sets the factor back to 1.
  multipleSpeed = poisonSlowSpeed;
  if (enemyEffect != ENEMYEFFECT::POISON) co_return;
  // The ticks go on whatever effect replaces the poison meanwhile.
  for (auto ticks = static_cast<int32_t>(time); ticks >= 1; --ticks) {
    // The wait comes before the damage, so the first tick falls after one second. A time of 3.8 is
    // cut to 3 ticks, and one below 1 gives none.
    co_await rt::WaitSeconds{1.0f};
    // Draws a percentage from a band ten points wide, lowered by the resistance. With resistance
    // 20 it lies between 70 and 80, so 10 damage per second becomes 7, or 8 at the very top.
    const float r = rt::Random::Range(90.0f - resistPoisonPercent, 100.0f - resistPoisonPercent);
    // Resistance above 90 points would make the draw negative; poison never heals.
    const int32_t tick = std::max(0, rt::Mathf::TruncateClamped(damagePoisonPerSecond * r * 0.01f));
    currentHealth = rt::Mathf::SubtractClamped(currentHealth, tick);
    if (healthBar) healthBar->UpdateValue(HealthFraction());
    ShowDamageText(tick);
    if (currentHealth <= 0) {
      // Ends the poison before Die, so the body dies with normal speed and no effect, and its
      // removal follows the ordinary path.
      PoisonEnd();
      Die();
      co_return;
    }
  }
  if (enemyState == ENEMYSTATE::DEATH) {
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
    gameObject().SetActive(false);
  }
  PoisonEnd();
}

void Enemy::PoisonEnd() {
  // Lets the routine call this without knowing whether its poison is still the current effect.
  if (enemyEffect != ENEMYEFFECT::POISON) return;
  AnimSetBool("isPoisoning", false);
  enemyEffect = ENEMYEFFECT::NONE;
  multipleSpeed = 1.0f;
}

void Enemy::Shoking(float damage, rt::GameObject* /*instigator*/) {
  if (!MakeRoomFor(EffectOperation::Shoking) || !canBeShock) return;
  enemyEffect = ENEMYEFFECT::SHOKING;
  damageShockingPerFrame = damage;
  // The duration belongs to the combatant, not to the hit; the caller sets only the damage.
  StartRoutine(ShockRoutine(timeShocking));
}

rt::Routine Enemy::ShockRoutine(float time) {
  if (enemyEffect == ENEMYEFFECT::SHOKING) co_await rt::WaitSeconds{time};
  if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
}

// A stun is kept in isStunning, apart from enemyEffect, so it can run beside a status effect and
// the replacement rules do not touch it.
void Enemy::StunFor(float time) { StartRoutine(StunRoutine(time)); }

rt::Routine Enemy::StunRoutine(float time) {
  StunHold();
  co_await rt::WaitSeconds{time};
  StunRelease();
}

void Enemy::StunHold() {
  AnimSetTrigger("stun");
  // DetectPlayerRoutine waits for as long as this is set.
  isStunning = true;
}

void Enemy::TraceEffectChange() {
  if (enemyEffect == tracedEffect_ || !rt::Trace::IsOpen()) {
    // Kept up to date while the trace is closed, so opening it later does not report an old change
    // as new.
    tracedEffect_ = enemyEffect;
    return;
  }
  const std::string id = rt::Trace::Id(gameObject());
  // A direct change from one effect to another gives two entries: BURNING to FREEZE first reports
  // BURNING off, then FREEZE on.
  if (tracedEffect_ != ENEMYEFFECT::NONE)
    rt::Trace::Emit("effect", {{"target", id}, {"effect", EffectName(tracedEffect_)}, {"on", false}});
  if (enemyEffect != ENEMYEFFECT::NONE)
    rt::Trace::Emit("effect", {{"target", id}, {"effect", EffectName(enemyEffect)}, {"on", true}});
  tracedEffect_ = enemyEffect;
}

void Enemy::UnShock() {
  // Ends a shock early: Update stops its damage, and the waiting ShockRoutine finds nothing to
  // clear unless a new shock has begun.
  if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
}
