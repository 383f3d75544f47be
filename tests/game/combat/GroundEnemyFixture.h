#pragma once

#include <functional>
#include <string>

#include "game/archers/ArrowFixture.h"
#include "game/combat/CombatantFixture.h"
#include "game/combat/SmartEnemyGrounded.h"
#include "game/level/GameManager.h"
#include "game/physics/Controller2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"

namespace testing_support {

/// A battlefield for ground enemies: ground with its top at y = 0 ("Ground", layer 8), the
/// player's side on layer 9, enemies on layer 10, and a level manager already playing.
class GroundEnemyFixture : public CombatantFixture {
 protected:
  static constexpr int kGround = 8;
  static constexpr int kPlayer = 9;
  static constexpr int kEnemy = 10;

  GroundEnemyFixture() {
    rt::Layers::Define(kGround, "Ground");
    rt::Layers::Define(kPlayer, "Player");
    rt::Layers::Define(kEnemy, "Enemy");
    rt::GameObject& ground = Object("Ground");
    ground.layer = kGround;
    ground.transform().SetPosition({0.0f, -1.0f, 0.0f});
    ground.AddComponent<rt::BoxCollider2D>().size = {200.0f, 2.0f};
    game = &Object("GameManager").AddComponent<GameManager>();
    Frames(1);
    game->State = GameManager::GameState::Playing;
  }

  /// A damage receiver of the player's side: a 1 x 2 box standing on the ground at x.
  RecordingReceiver& Target(float x, const std::string& name = "target") {
    rt::GameObject& o = Object(name);
    o.layer = kPlayer;
    o.transform().SetPosition({x, 1.0f, 0.0f});
    o.AddComponent<rt::BoxCollider2D>().size = {1.0f, 2.0f};
    return o.AddComponent<RecordingReceiver>();
  }

  /// A ground enemy standing at x (facing left), given its attack and settings by `setup`
  /// before its first frame; it has had that frame.
  SmartEnemyGrounded& Enemy(float x, const std::function<void(rt::GameObject&, SmartEnemyGrounded&)>& setup = {}) {
    rt::GameObject& o = Object("enemy " + std::to_string(++enemies_));
    o.layer = kEnemy;
    o.transform().SetPosition({x, 0.6f, 0.0f});
    o.AddComponent<rt::BoxCollider2D>().size = {0.5f, 1.2f};
    o.AddComponent<Controller2D>().collisionMask = rt::LayerMask::Of(kGround);
    auto& enemy = o.AddComponent<SmartEnemyGrounded>();
    enemy.useGravity = true;
    enemy.walkSpeed = 2.0f;
    enemy.attackType = ATTACKTYPE::NONE;
    if (setup) setup(o, enemy);
    Frames(1);
    return enemy;
  }

  GameManager* game = nullptr;

 private:
  int enemies_ = 0;
};

}  // namespace testing_support
