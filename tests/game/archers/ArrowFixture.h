/*
 * Lays out a scene in which an arrow can be launched and its hits read back. The constructor
 * registers two arrow templates, both built by BuildArrow, and runs a frame, so a test starts with
 * the ground and the level manager already in place. Target then adds something to hit, and Launch
 * instantiates a template and passes the flight values to Init. What an arrow does to a target is
 * read from the receiver's taken list.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/archers/ArrowProjectile.h"
#include "game/combat/CombatantFixture.h"
#include "game/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace testing_support {

/// Records every hit it takes.
class RecordingReceiver : public rt::Behaviour, public ICanTakeDamage {
 public:
  struct Taken {
    float damage;
    rt::Vector2 hitPoint;
    rt::GameObject* instigator;
    std::shared_ptr<const WeaponEffect> effect;
    WEAPON_EFFECT forced;
  };
  // Force and body part are dropped; the rest is kept in order of arrival, so the size of taken is
  // the number of hits.
  void TakeDamage(float damage, rt::Vector2 /*force*/, rt::Vector2 hitPoint, rt::GameObject* instigator,
                  BODYPART /*bodyPart*/, std::shared_ptr<const WeaponEffect> weaponEffect,
                  WEAPON_EFFECT forceEffect) override {
    taken.push_back({damage, hitPoint, instigator, std::move(weaponEffect), forceEffect});
  }
  std::vector<Taken> taken;
};

/// A level-like scene for arrows: ground with its top at y = 0 ("Ground", layer 8), a level
/// manager that knows it, and an arrow template on its own layer whose line casts see the
/// ground and layer 9 (the enemies).
class ArrowFixture : public CombatantFixture {
 protected:
  static constexpr int kGround = 8;
  static constexpr int kEnemy = 9;
  static constexpr int kArrowLayer = 10;
  static constexpr float kHeadOffset = 0.25f;

  ArrowFixture() {
    game = &Object("GameManager").AddComponent<GameManager>();
    game->layerGround = rt::LayerMask::Of(kGround);
    game->layerEnemy = rt::LayerMask::Of(kEnemy);
    rt::GameObject& ground = Object("ground");
    groundObject = &ground;
    ground.layer = kGround;
    // The box is 1 high, so a centre at -0.5 puts its top at -0.5 + 0.5 = 0. It reaches from x
    // -100 to 100.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<rt::BoxCollider2D>().size = {200.0f, 1.0f};
    // Both builders capture this fixture, so the templates must not be instantiated once it is
    // gone.
    arrowTemplate = &runtime->templates().Register("TestArrow", [this](rt::GameObject& o) { BuildArrow(o, true); });
    headlessTemplate =
        &runtime->templates().Register("TestArrowNoHead", [this](rt::GameObject& o) { BuildArrow(o, false); });
    Frames(1);
  }

  void BuildArrow(rt::GameObject& o, bool withHead) {
    o.layer = kArrowLayer;
    o.AddComponent<rt::Rigidbody2D>().SetFixedRotation(true);
    auto& box = o.AddComponent<rt::BoxCollider2D>();
    box.size = {0.5f, 0.1f};
    box.isTrigger = true;
    if (withHead) {
      // The head sits at 0.25, half the box's length of 0.5, so it marks the front end of the
      // arrow.
      rt::GameObject& head = o.runtime().CreateObject(ArrowProjectile::kHeadName, &o.transform());
      head.transform().SetLocalPosition({kHeadOffset, 0.0f, 0.0f});
    }
    auto& arrow = o.AddComponent<ArrowProjectile>();
    arrow.LayerCollision = rt::LayerMask{rt::LayerMask::Of(kGround).value | rt::LayerMask::Of(kEnemy).value};
    arrow.soundHitEnemy = Clip("arrow_hit");
    arrow.soundHitNothing = Clip("arrow_miss");
  }

  /// A damage receiver: a 1 x 2 box on the enemy layer standing on the ground at x.
  RecordingReceiver& Target(float x) {
    rt::GameObject& o = Object("target");
    o.layer = kEnemy;
    // A centre at 1 with a height of 2 spans y 0 to 2. Target(3) has its left face at 3 - 0.5 =
    // 2.5, the number the tests measure against.
    o.transform().SetPosition({x, 1.0f, 0.0f});
    o.AddComponent<rt::BoxCollider2D>().size = {1.0f, 2.0f};
    return o.AddComponent<RecordingReceiver>();
  }

  /// An arrow made and launched as an archer does.
  ArrowProjectile& Launch(rt::Vector2 at, rt::Vector2 velocity, float gravityScale = 0.0f, float aimHeight = -100.0f,
                          bool critical = false, const rt::Template* source = nullptr) {
    rt::GameObject& o = runtime->Instantiate(source ? *source : *arrowTemplate, {at.x, at.y, 0.0f},
                                             rt::Quaternion::identity());
    auto& arrow = *o.GetComponent<ArrowProjectile>();
    // Equal damage bounds make each hit worth exactly 10. The default aim height of -100 lies far
    // under the ground, so an arrow reaches something else before it can count as a miss.
    arrow.Init(10, 10, velocity, gravityScale, critical, effect, WEAPON_EFFECT::POISON, aimHeight);
    return arrow;
  }

  rt::GameObject& ground() { return *groundObject; }

  GameManager* game = nullptr;
  rt::GameObject* groundObject = nullptr;
  const rt::Template* arrowTemplate = nullptr;
  const rt::Template* headlessTemplate = nullptr;
  // One object shared by the launches, so a test can compare pointers to see that the arrow handed
  // on this very effect.
  std::shared_ptr<const WeaponEffect> effect = std::make_shared<WeaponEffect>();
};

}  // namespace testing_support
