#include "content/EnemyTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/CombatTemplates.h"
#include "content/SoundBank.h"
#include "game/archers/CheckTargetHelper.h"
#include "game/archers/SimpleProjectile.h"
#include "game/combat/EnemyCallMinion.h"
#include "game/combat/EnemyMeleeAttack.h"
#include "game/combat/EnemyRangeAttack.h"
#include "game/combat/EnemyThrowAttack.h"
#include "game/combat/GiveCoinWhenDie.h"
#include "game/combat/GiveExpWhenDie.h"
#include "game/combat/SmartEnemyGrounded.h"
#include "game/fx/AutoDestroy.h"
#include "game/fx/ReleaseOnDisable.h"
#include "game/physics/Controller2D.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace content {

namespace {

// Enemies draw above the backdrop and the fortress, below the health bars.
constexpr int kEnemySortingOrder = 20;
constexpr int kEffectSortingOrder = 40;
constexpr float kWalkFps = 8.0f;
constexpr float kActionFps = 10.0f;

/// One kind of the roster: its art, its numbers and its attack.
struct Kind {
  const char* name;
  const char* art;  // sprite prefix under sprites/enemies
  ATTACKTYPE attack;
  int health;
  float walkSpeed;
  float damage;
  float attackRate;
  int coinsMin, coinsMax;
  int expMin, expMax;
  STARTBEHAVIOR entry = STARTBEHAVIOR::WALK_LEFT;
  DIEBEHAVIOR death = DIEBEHAVIOR::NORMAL;
  HITBEHAVIOR onHit = HITBEHAVIOR::NONE;
  float height = 1.24f;  // of the collider, from the feet
  float reach = 0.45f;   // melee reach radius
  bool callsMinions = false;
  // How far ahead it sees a target, and so where it stops to attack: the shooter stands
  // off at its range and shoots, the others walk up to strike.
  float sight = 3.0f;
};

// The numbers are tuned so that the two archers on the wall hold the first level alone.
const Kind kKinds[] = {
    {"EnemySoldier", "soldier", ATTACKTYPE::MELEE, 100, 1.1f, 20.0f, 1.5f, 5, 10, 8, 12},
    {"EnemyGiant", "giant", ATTACKTYPE::MELEE, 420, 0.6f, 60.0f, 2.5f, 20, 30, 30, 40, STARTBEHAVIOR::WALK_LEFT,
     DIEBEHAVIOR::NORMAL, HITBEHAVIOR::CANKNOCKBACK, 1.5f, 0.6f},
    {"EnemyAxeThrower", "axethrower", ATTACKTYPE::THROW, 80, 1.1f, 25.0f, 3.0f, 8, 12, 10, 14},
    {"EnemyArcher", "archer", ATTACKTYPE::RANGE, 70, 1.2f, 15.0f, 3.0f, 8, 12, 10, 14, STARTBEHAVIOR::WALK_LEFT,
     DIEBEHAVIOR::NORMAL, HITBEHAVIOR::NONE, 1.24f, 0.45f, false, 6.0f},
    {"EnemyShaman", "shaman", ATTACKTYPE::MELEE, 140, 0.8f, 15.0f, 2.0f, 15, 20, 18, 24, STARTBEHAVIOR::WALK_LEFT,
     DIEBEHAVIOR::NORMAL, HITBEHAVIOR::NONE, 1.24f, 0.45f, true},
    {"EnemyBurrower", "burrower", ATTACKTYPE::MELEE, 90, 1.4f, 18.0f, 1.2f, 8, 12, 10, 14, STARTBEHAVIOR::BURROWUP},
    {"EnemyBomber", "bomber", ATTACKTYPE::MELEE, 60, 1.8f, 45.0f, 3.0f, 6, 10, 8, 12, STARTBEHAVIOR::WALK_LEFT,
     DIEBEHAVIOR::BLOWUP},
    {"EnemyMinion", "minion", ATTACKTYPE::MELEE, 45, 1.3f, 10.0f, 1.5f, 1, 3, 2, 4, STARTBEHAVIOR::WALK_LEFT,
     DIEBEHAVIOR::NORMAL, HITBEHAVIOR::NONE, 1.0f},
};

std::string Art(const Kind& kind, const std::string& clip, int frame) {
  return std::string("enemies/") + kind.art + "_" + clip + "_" + std::to_string(frame);
}

// A kind's own sound ("hit", "death", "attack", "spawn"): each kind sounds different.
std::string Sound(const Kind& kind, const char* what) { return std::string("enemy_") + kind.art + "_" + what; }

std::vector<std::string> Frames(const Kind& kind, const std::string& clip, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(Art(kind, clip, i));
  return names;
}

rt::AnimationEvent Event(float time, const char* operation) { return rt::AnimationEvent{time, operation, {}}; }

// The clip of the attack and the trigger that starts it.
const char* AttackClip(ATTACKTYPE attack) {
  switch (attack) {
    case ATTACKTYPE::RANGE: return "Shoot";
    case ATTACKTYPE::THROW: return "Throw";
    case ATTACKTYPE::MELEE:
    case ATTACKTYPE::NONE: break;
  }
  return "Melee";
}
const char* AttackTrigger(ATTACKTYPE attack) {
  switch (attack) {
    case ATTACKTYPE::RANGE: return "shoot";
    case ATTACKTYPE::THROW: return "throw";
    case ATTACKTYPE::MELEE:
    case ATTACKTYPE::NONE: break;
  }
  return "melee";
}

/// The animator of a kind: walk (default), idle, its attack, hit, stun, death, and for
/// those that have them the minion call and the burrow-up entry. Each attack clip carries
/// its event at the frame where the blow lands or the throw or shot leaves the hand.
std::shared_ptr<const rt::AnimatorController> MakeController(const Kind& kind) {
  auto controller = std::make_shared<rt::AnimatorController>(std::string(kind.name));
  for (const char* trigger : {"hit", "stun", "melee", "throw", "shoot", "callMinion", "spawn"})
    controller->AddTrigger(trigger);
  for (const char* flag : {"isDead", "isRunning", "isStunning", "isFreezing", "isLighting", "isPoisoning"})
    controller->AddBool(flag);
  controller->AddFloat("speed");

  rt::AnimationClip walk = rt::AnimationClip::AtFrameRate("Walk", Frames(kind, "walk", 4), kWalkFps, true);
  // The shaman calls its minions as it walks, whenever its minion component allows a call.
  if (kind.callsMinions) walk.events.push_back(Event(0.25f, "CallMinion"));
  controller->AddClip(std::move(walk));
  controller->AddClip(rt::AnimationClip::AtFrameRate("Idle", Frames(kind, "idle", 1), kWalkFps, true));
  rt::AnimationClip attack = rt::AnimationClip::AtFrameRate(AttackClip(kind.attack), Frames(kind, "attack", 3),
                                                            kActionFps, false);
  const float strike = 1.0f / kActionFps;  // the second frame
  switch (kind.attack) {
    case ATTACKTYPE::RANGE: attack.events.push_back(Event(strike, "AnimShoot")); break;
    case ATTACKTYPE::THROW: attack.events.push_back(Event(strike, "AnimThrow")); break;
    case ATTACKTYPE::MELEE:
    case ATTACKTYPE::NONE:
      attack.events.push_back(Event(strike, "AnimMeleeAttackStart"));
      attack.events.push_back(Event(attack.length * 0.95f, "AnimMeleeAttackEnd"));
      break;
  }
  controller->AddClip(std::move(attack));
  controller->AddClip(rt::AnimationClip::AtFrameRate("Hit", Frames(kind, "hit", 1), kActionFps / 2.0f, false));
  controller->AddClip(rt::AnimationClip::AtFrameRate("Stun", Frames(kind, "stun", 2), kActionFps / 2.0f, true));
  controller->AddClip(rt::AnimationClip::AtFrameRate("Die", Frames(kind, "die", 3), kActionFps, false));

  using State = rt::AnimatorState;
  using Condition = rt::AnimatorCondition;
  controller->AddState({"Walk", "Walk"});
  controller->AddState({"Idle", "Idle"});
  controller->AddState({"Attack", AttackClip(kind.attack)});
  controller->AddState({"Hit", "Hit"});
  controller->AddState({"Stun", "Stun"});
  controller->AddState({"Die", "Die", 1.0f, State::ClipEnd::Hold});
  controller->SetDefaultState("Walk");

  const Condition alive = Condition::Bool("isDead", false);
  auto any = [&](const char* to, std::vector<Condition> conditions) {
    rt::AnimatorTransition t;
    t.to = to;
    t.conditions = std::move(conditions);
    t.fromAnyState = true;
    controller->AddTransition(t);
  };
  auto link = [&](const char* from, const char* to, std::vector<Condition> conditions) {
    rt::AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    controller->AddTransition(t);
  };
  any("Die", {Condition::Bool("isDead", true)});
  any("Stun", {Condition::Trigger("stun"), alive});
  link("Stun", "Walk", {Condition::Bool("isStunning", false)});
  // A hit shows while walking or standing; it never cuts an attack short.
  for (const char* from : {"Walk", "Idle"}) {
    link(from, "Attack", {Condition::Trigger(AttackTrigger(kind.attack)), alive});
    link(from, "Hit", {Condition::Trigger("hit"), alive});
  }
  link("Hit", "Attack", {Condition::Trigger(AttackTrigger(kind.attack)), alive});
  link("Walk", "Idle", {Condition::Less("speed", 0.05f)});
  link("Idle", "Walk", {Condition::Greater("speed", 0.05f)});

  if (kind.callsMinions) {
    rt::AnimationClip call = rt::AnimationClip::AtFrameRate("CallMinion", Frames(kind, "call", 3), kActionFps / 2.0f, false);
    call.events.push_back(Event(call.length * 0.9f, "AnimCallMinion"));
    controller->AddClip(std::move(call));
    controller->AddState({"CallMinion", "CallMinion"});
    any("CallMinion", {Condition::Trigger("callMinion"), alive});
  }
  if (kind.entry == STARTBEHAVIOR::BURROWUP) {
    controller->AddClip(rt::AnimationClip::AtFrameRate("Spawn", Frames(kind, "spawn", 3), 3.0f, false));
    controller->AddState({"Spawn", "Spawn"});
    any("Spawn", {Condition::Trigger("spawn"), alive});
  }
  return controller;
}

rt::Transform& Point(rt::GameObject& parent, const char* name, rt::Vector3 local) {
  rt::GameObject& point = parent.runtime().CreateObject(name, &parent.transform());
  point.transform().SetLocalPosition(local);
  return point.transform();
}

void BuildEnemy(rt::GameObject& root, const Kind& kind, const std::shared_ptr<const rt::AnimatorController>& controller) {
  rt::Runtime& runtime = root.runtime();
  const rt::LayerMask player = rt::Layers::GetMask({"Player"});
  const rt::LayerMask ground = rt::Layers::GetMask({"Ground"});
  root.layer = rt::Layers::NameToLayer("Enemy");

  auto& picture = root.AddComponent<rt::SpriteRenderer>();
  picture.sprite = rt::SpriteLibrary::Get(Art(kind, "walk", 0));
  picture.sortingOrder = kEnemySortingOrder;
  root.AddComponent<rt::Animator>(controller);

  // The sprite's feet are 0.74 below its centre.
  auto& box = root.AddComponent<rt::BoxCollider2D>();
  box.size = {0.5f, kind.height};
  box.offset = {0.0f, -0.74f + kind.height * 0.5f};
  auto& mover = root.AddComponent<Controller2D>();
  // The fence in the fortress stops the enemies only; arrows fly over it.
  mover.collisionMask = rt::Layers::GetMask({"Ground", "Barrier"});

  auto& probe = root.AddComponent<CheckTargetHelper>();
  probe.targetLayer = player;
  probe.checkPoint = &Point(root, "ProbePoint", {0.0f, -0.2f, 0.0f});
  probe.detectDistance = kind.sight;
  probe.width = 1.5f;
  probe.numberLineCheck = 3;

  auto& enemy = root.AddComponent<SmartEnemyGrounded>();
  enemy.useGravity = true;
  enemy.gravity = 35.0f;
  enemy.health = kind.health;
  enemy.walkSpeed = kind.walkSpeed;
  enemy.attackType = kind.attack;
  enemy.startBehavior = kind.entry;
  enemy.dieBehavior = kind.death;
  enemy.hitBehavior = kind.onHit;
  enemy.spawnDelay = 1.2f;
  enemy.delayChasePlayerWhenDetect = 0.5f;
  enemy.healthBarOffset = {0.0f, kind.height - 0.74f + 0.25f};
  CombatTemplates::AddEffectMark(root, enemy, {0.0f, enemy.healthBarOffset.y + 0.36f, 0.0f});
  enemy.hitFX = runtime.templates().Find(EnemyTemplates::kHitFX);
  enemy.disableFX = runtime.templates().Find(EnemyTemplates::kDisableFX);
  if (kind.death == DIEBEHAVIOR::BLOWUP)
    enemy.explosionFX = {runtime.templates().Find(EnemyTemplates::kExplosionFX)};
  enemy.soundHit = {SoundBank::Get(Sound(kind, "hit"))};
  enemy.soundDie = {SoundBank::Get(Sound(kind, "death"))};
  // Only a kind that blows up and one that digs up make these sounds.
  if (kind.death == DIEBEHAVIOR::BLOWUP) enemy.soundDieBlow = enemy.soundDie;
  if (kind.entry == STARTBEHAVIOR::BURROWUP) enemy.soundSpawn = {SoundBank::Get(Sound(kind, "spawn"))};

  rt::Transform& strikePoint = Point(root, "AttackPoint", {-0.45f, -0.2f, 0.0f});
  switch (kind.attack) {
    case ATTACKTYPE::MELEE: {
      auto& melee = root.AddComponent<EnemyMeleeAttack>();
      melee.targetLayer = player;
      melee.checkPoint = &strikePoint;
      melee.radiusCheck = kind.reach;
      melee.dealDamage = kind.damage;
      melee.meleeRate = kind.attackRate;
      melee.soundAttacks = {SoundBank::Get(Sound(kind, "attack"))};
      break;
    }
    case ATTACKTYPE::THROW: {
      auto& thrower = root.AddComponent<EnemyThrowAttack>();
      thrower.targetPlayer = player;
      thrower.checkPoint = &strikePoint;
      thrower.throwPosition = &Point(root, "ThrowPoint", {-0.3f, 0.3f, 0.0f});
      thrower._Grenade = runtime.templates().Find(EnemyTemplates::kAxe);
      thrower.damage = kind.damage;
      thrower.throwRate = kind.attackRate;
      thrower.radiusDetectPlayer = 4.5f;
      break;
    }
    case ATTACKTYPE::RANGE: {
      auto& shooter = root.AddComponent<EnemyRangeAttack>();
      shooter.enemyLayer = player;
      shooter.checkPoint = &strikePoint;
      shooter.shootingPoint = &Point(root, "Muzzle", {-0.35f, 0.05f, 0.0f});
      shooter.aimTarget = true;
      shooter.bullet = runtime.templates().Find(EnemyTemplates::kBullet);
      shooter.damage = kind.damage;
      shooter.shootingRate = kind.attackRate;
      shooter.multiShoot = 2;
      shooter.detectDistance = 6.0f;
      shooter.soundShoot = SoundBank::Get(Sound(kind, "attack"));
      break;
    }
    case ATTACKTYPE::NONE:
      break;
  }
  if (kind.callsMinions) {
    auto& caller = root.AddComponent<EnemyCallMinion>();
    caller.minion = runtime.templates().Find(EnemyTemplates::kMinion);
    caller.layerAsGround = ground;
    caller.delayCallMin = 5.0f;
    caller.delayCallMax = 8.0f;
    caller.numberMinionMax = 2;
  }

  auto& coins = root.AddComponent<GiveCoinWhenDie>();
  coins.coinGiveMin = kind.coinsMin;
  coins.coinGiveMax = kind.coinsMax;
  auto& exp = root.AddComponent<GiveExpWhenDie>();
  exp.expMin = kind.expMin;
  exp.expMax = kind.expMax;
  root.AddComponent<ReleaseOnDisable>();
}

/// A pooled picture that puts itself away after `seconds`.
void BuildEffect(rt::GameObject& root, const char* sprite, float seconds) {
  auto& picture = root.AddComponent<rt::SpriteRenderer>();
  picture.sprite = rt::SpriteLibrary::Get(sprite);
  picture.sortingOrder = kEffectSortingOrder;
  auto& end = root.AddComponent<AutoDestroy>();
  end.onlyDisactive = true;
  end.destroyAfterTime = seconds;
}

// What a ranged enemy lets fly: the archer's pooled bullet or the thrower's axe.
struct Shot {
  const char* sprite;
  float radius;  // of its trigger
  float speed;
  float timeToLive;
  const char* soundHitPlayer;
  // How its body flies.
  void (*flight)(rt::Rigidbody2D& body);
};

// Shots are not enemies: the archers never choose one as a target. A shot is a trigger on a
// moving body, so that it meets the fortress's and the archers' fixed colliders; the player
// or the ground ends it with a spark.
void BuildShot(rt::GameObject& root, const Shot& shot) {
  root.layer = rt::Layers::NameToLayer("EnemyShot");
  auto& picture = root.AddComponent<rt::SpriteRenderer>();
  picture.sprite = rt::SpriteLibrary::Get(shot.sprite);
  picture.sortingOrder = kEffectSortingOrder;
  auto& trigger = root.AddComponent<rt::CircleCollider2D>();
  trigger.isTrigger = true;
  trigger.radius = shot.radius;
  shot.flight(root.AddComponent<rt::Rigidbody2D>());
  auto& projectile = root.AddComponent<SimpleProjectile>();
  projectile.Speed = shot.speed;
  projectile.timeToLive = shot.timeToLive;
  projectile.LayerCollision = rt::Layers::GetMask({"Player", "Ground"});
  projectile.DestroyEffect = root.runtime().templates().Find(EnemyTemplates::kHitFX);
  projectile.soundHitEnemy = SoundBank::Get(shot.soundHitPlayer);
  projectile.soundHitNothing = SoundBank::Get("arrow_hit");
  projectile.soundHitNothingVolume = 0.2f;
}

void BuildBullet(rt::GameObject& root) {
  BuildShot(root, {.sprite = "enemies/bullet",
                   .radius = 0.08f,
                   .speed = 7.0f,
                   .timeToLive = 2.0f,
                   .soundHitPlayer = "arrow_hit",
                   // It flies by its own motion, not by gravity.
                   .flight = [](rt::Rigidbody2D& body) { body.SetGravityScale(0.0f); }});
}

void BuildAxe(rt::GameObject& root) {
  BuildShot(root, {.sprite = "enemies/axe",
                   .radius = 0.15f,
                   .speed = 0.0f,
                   .timeToLive = 3.0f,
                   // The thrower's attack is heard where it lands: the axe biting into the wall.
                   .soundHitPlayer = "enemy_axethrower_attack",
                   // Heavy enough that the thrower's push carries the axe about as far as its reach.
                   .flight = [](rt::Rigidbody2D& body) { body.SetMass(1.6f); }});
  // Thrown axes are made for each throw, not pooled: each goes once it has landed.
  root.AddComponent<ReleaseOnDisable>();
}

}  // namespace

void EnemyTemplates::Register(rt::TemplateRegistry& templates) {
  templates.Register(kHitFX, [](rt::GameObject& root) { BuildEffect(root, "enemies/fx_hit", 0.25f); });
  templates.Register(kDisableFX, [](rt::GameObject& root) { BuildEffect(root, "enemies/fx_poof", 0.5f); });
  templates.Register(kExplosionFX, [](rt::GameObject& root) { BuildEffect(root, "enemies/fx_explosion", 0.5f); });
  templates.Register(kBullet, BuildBullet);
  templates.Register(kAxe, BuildAxe);
  for (const Kind& kind : kKinds) {
    // One controller per kind, shared by all its enemies.
    auto controller = MakeController(kind);
    templates.Register(kind.name, [&kind, controller](rt::GameObject& root) { BuildEnemy(root, kind, controller); });
  }
}

}  // namespace content
