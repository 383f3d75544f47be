#include "content/ArcherTemplates.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/SoundBank.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/CheckTargetHelper.h"
#include "game/archers/Player_Archer.h"
#include "game/combat/WeaponEffect.h"
#include "game/physics/Controller2D.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace content {

namespace {

using Condition = rt::AnimatorCondition;

// World sizes: an archer a little shorter than a tower's battlement is wide, and its arrow.
constexpr rt::Vector2 kArcherSize{0.9f, 1.2f};
// As tall as the picture but narrower, 0.5 of its 0.9, so the bow and arms at the sides do not
// count as body.
constexpr rt::Vector2 kArcherBox{0.5f, 1.2f};
constexpr rt::Vector2 kArrowSize{0.7f, 0.14f};
// In front of the fortress, behind the interface.
constexpr int kArcherSorting = 5;
constexpr int kArrowSorting = 6;
// Where the bow looses, in the archer's own space (it faces left until turned about).
constexpr rt::Vector3 kFirePoint{-0.35f, 0.1f, 0.0f};
// The probe: a box reaching 16 units ahead, from a little above the archer to well below it,
// so enemies on the ground at the wall's foot and far out are seen.
constexpr rt::Vector2 kProbeSize{16.0f, 8.0f};
// The centre of the probe relative to the archer. With the size above it spans 8 - 8 = 0 to 8 + 8
// = 16 ahead, and from -2.5 + 4 = 1.5 above to -2.5 - 4 = -6.5 below. Changing the size alone
// therefore also moves the near edge away from the archer.
constexpr rt::Vector2 kProbeOffset{8.0f, -2.5f};

void AddTransition(rt::AnimatorController& c, const std::string& from, const std::string& to,
                   std::vector<Condition> conditions, bool atClipEnd = false) {
  c.AddTransition(rt::AnimatorTransition{from, to, std::move(conditions), atClipEnd});
}

std::shared_ptr<rt::AnimatorController> MakeController(const std::string& look) {
  auto c = std::make_shared<rt::AnimatorController>("Archer");
  auto pose = [&look](const char* name) { return look + "_" + name; };
  c->AddClip(rt::AnimationClip::AtFrameRate("Idle", {pose("idle")}, 1.0f, true));
  c->AddClip(rt::AnimationClip::AtFrameRate("Shoot", {pose("aim"), pose("shoot")}, 8.0f, false));
  c->AddClip(rt::AnimationClip::AtFrameRate("Reload", {pose("reload"), pose("aim")}, 3.0f, true));
  c->AddClip(rt::AnimationClip::AtFrameRate("Hit", {pose("hit")}, 4.0f, false));
  c->AddClip(rt::AnimationClip::AtFrameRate("Stun", {pose("stun")}, 1.0f, true));
  c->AddClip(rt::AnimationClip::AtFrameRate("Die", {pose("hit"), pose("die")}, 4.0f, false));
  c->AddClip(rt::AnimationClip::AtFrameRate("Die2", {pose("hit"), pose("die2")}, 4.0f, false));

  c->AddFloat("speed");
  for (const char* b : {"isRunning", "isStunning", "isLoading", "isDead", "victory", "isFreezing", "isLighting",
                        "isPoisoning"})
    c->AddBool(b);
  for (const char* t : {"shoot", "hit", "stun", "die2", "spawn"}) c->AddTrigger(t);

  c->AddState(rt::AnimatorState{"Idle", "Idle"});
  c->AddState(rt::AnimatorState{"Shoot", "Shoot"});
  c->AddState(rt::AnimatorState{"Reload", "Reload"});
  c->AddState(rt::AnimatorState{"Hit", "Hit"});
  c->AddState(rt::AnimatorState{"Stun", "Stun"});
  c->AddState(rt::AnimatorState{"Die", "Die", 1.0f, rt::AnimatorState::ClipEnd::Hold});
  c->AddState(rt::AnimatorState{"Die2", "Die2", 1.0f, rt::AnimatorState::ClipEnd::Hold});
  c->SetDefaultState("Idle");

  // The living states, each with its own ways into death: an any-state death would pull the
  // second death back into the first.
  for (const char* alive : {"Idle", "Shoot", "Reload", "Hit", "Stun"}) {
    AddTransition(*c, alive, "Die2", {Condition::Bool("isDead", true), Condition::Trigger("die2")});
    AddTransition(*c, alive, "Die", {Condition::Bool("isDead", true)});
  }
  for (const char* from : {"Idle", "Shoot", "Reload", "Hit"}) AddTransition(*c, from, "Stun", {Condition::Trigger("stun")});
  for (const char* from : {"Idle", "Shoot", "Reload"}) AddTransition(*c, from, "Hit", {Condition::Trigger("hit")});
  for (const char* from : {"Idle", "Reload", "Hit"}) AddTransition(*c, from, "Shoot", {Condition::Trigger("shoot")});
  AddTransition(*c, "Idle", "Reload", {Condition::Bool("isLoading", true)});
  AddTransition(*c, "Reload", "Idle", {Condition::Bool("isLoading", false)});
  AddTransition(*c, "Stun", "Idle", {Condition::Bool("isStunning", false)});
  return c;
}

// An unknown layer name gives a negative index, which is no valid layer for an object, so it falls
// back to layer 0.
int Layer(const char* name) {
  const int layer = rt::Layers::NameToLayer(name);
  return layer < 0 ? 0 : layer;
}

void BuildArrow(rt::GameObject& root) {
  rt::Runtime& runtime = root.runtime();
  root.layer = Layer("Arrow");
  auto& body = root.AddComponent<rt::Rigidbody2D>();
  // The arrow turns itself along its flight.
  body.SetFixedRotation(true);
  auto& box = root.AddComponent<rt::BoxCollider2D>();
  // A little smaller than the picture: 0.7 * 0.9 = 0.63 long, and 0.08 high against 0.14 drawn.
  box.size = {kArrowSize.x * 0.9f, 0.08f};
  box.isTrigger = true;
  auto& image = root.AddComponent<rt::SpriteRenderer>();
  image.sprite = rt::SpriteLibrary::Get("arrow");
  image.size = kArrowSize;
  image.sortingOrder = kArrowSorting;
  rt::GameObject& head = runtime.CreateObject(ArrowProjectile::kHeadName, &root.transform());
  // Half the arrow's length from its middle, 0.35, which puts the head at the tip. It follows
  // kArrowSize when that changes.
  head.transform().SetLocalPosition({kArrowSize.x * 0.5f, 0.0f, 0.0f});

  auto& arrow = root.AddComponent<ArrowProjectile>();
  arrow.LayerCollision = rt::Layers::GetMask({"Ground", "Enemy", "EnemyShot"});
  arrow.arrowImage = &image;
  arrow.hitImageBlood = rt::SpriteLibrary::Get("arrow_blood");
  arrow.soundHitEnemy = SoundBank::Get("arrow_hit");
  arrow.soundHitNothing = SoundBank::Get("arrow_miss");
}

void BuildArcher(rt::GameObject& root) {
  rt::Runtime& runtime = root.runtime();
  root.layer = Layer("Player");
  auto& image = root.AddComponent<rt::SpriteRenderer>();
  image.sprite = rt::SpriteLibrary::Get("archer_idle");
  image.size = kArcherSize;
  image.sortingOrder = kArcherSorting;
  root.AddComponent<rt::BoxCollider2D>().size = kArcherBox;
  auto& controller = root.AddComponent<Controller2D>();
  controller.collisionMask = rt::Layers::GetMask({"Ground"});
  auto& probe = root.AddComponent<CheckTargetHelper>();
  probe.checkTargetType = CheckTargetHelper::CheckTargetType::Box;
  probe.targetLayer = rt::Layers::GetMask({"Enemy"});
  probe.size = kProbeSize;
  probe.boxOffset = kProbeOffset;
  root.AddComponent<rt::Animator>(ArcherTemplates::Controller());

  rt::GameObject& fire = runtime.CreateObject("FirePoint", &root.transform());
  fire.transform().SetLocalPosition(kFirePoint);

  auto& archer = root.AddComponent<Player_Archer>();
  archer.checkTargetHelper = &probe;
  archer.firePostion = &fire.transform();
  archer.arrow = runtime.templates().Find(ArcherTemplates::kArrow);
  archer.soundShoot = {SoundBank::Get("bow_shot")};
  archer.soundHit = {SoundBank::Get("enemy_hit")};
  archer.soundDie = {SoundBank::Get("enemy_death")};
  archer.weaponEffect = std::make_shared<WeaponEffect>();
  archer.damageMin = 20;
  archer.damageMax = 35;
  // Archers stand and fall on the wall; they do not walk off it.
  archer.useGravity = true;
  archer.walkSpeed = 0.0f;
  archer.startBehavior = STARTBEHAVIOR::WALK_RIGHT;
  // Sturdy enough to outlast a few blows of the enemies that reach the wall: an archer
  // bought late, into a fight already at the gate, should have time to shoot.
  archer.health = 300;
}

}  // namespace

std::shared_ptr<const rt::AnimatorController> ArcherTemplates::Controller(const std::string& look) {
  // One per look for the whole run: every archer of a type shares its type's.
  static std::map<std::string, std::shared_ptr<const rt::AnimatorController>> controllers;
  auto& controller = controllers[look];
  if (!controller) controller = MakeController(look);
  return controller;
}

void ArcherTemplates::Register(rt::TemplateRegistry& templates) {
  templates.Register(kArrow, BuildArrow);
  templates.Register(kArcher, BuildArcher);
}

}  // namespace content
