#pragma once

#include <string>
#include <vector>

#include "game/combat/Enemy.h"
#include "game/powerups/AffectZone.h"
#include "game/powerups/AffectZoneButton.h"
#include "game/powerups/AffectZoneManager.h"
#include "game/powerups/PowersFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace testing_support {

/// The powers' level with the area spells: a camera, the manager on "Powers", three zone
/// slots on their own layer (each with ground under it), a button per spell on the HUD,
/// and enemies made on request.
class ZoneFixture : public PowersFixture {
 protected:
  static constexpr int kEnemyLayer = 10;
  static constexpr int kZoneLayer = 11;
  static constexpr float kSlotX[3] = {-4.5f, 1.5f, 5.0f};

  void BuildZones() {
    rt::Layers::Define(8, "Ground");
    rt::Layers::Define(kEnemyLayer, "Enemy");
    rt::Layers::Define(kZoneLayer, "AffectZone");
    rt::GameObject& cam = Object("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<rt::Camera>().orthographicSize = 5.0f;
    // Ground under every slot, made first, so a query of every layer would meet it first.
    rt::GameObject& ground = Object("Ground");
    ground.layer = 8;
    ground.transform().SetPosition({0.0f, -1.0f, 0.0f});
    ground.AddComponent<rt::BoxCollider2D>().size = {30.0f, 4.0f};

    BuildPowers();
    runtime->BeginConstruction();
    zones = &powers->AddComponent<AffectZoneManager>();
    zones->zoneLayers = rt::LayerMask::Of(kZoneLayer);
    for (float x : kSlotX) {
      rt::GameObject& slot = Object("Zone");
      slot.layer = kZoneLayer;
      slot.transform().SetPosition({x, 0.0f, 0.0f});
      auto& box = slot.AddComponent<rt::BoxCollider2D>();
      box.size = {3.0f, 2.0f};
      box.isTrigger = true;
      auto& zone = slot.AddComponent<AffectZone>();
      zone.lightingSound = std::make_shared<rt::AudioClip>("lightning", 0.2f);
      zone.forzenSound = std::make_shared<rt::AudioClip>("frost", 0.2f);
      zone.poisonSound = std::make_shared<rt::AudioClip>("poison", 0.2f);
      slots.push_back(&zone);
      zones->affectZoneList.emplace_back(&zone);
    }
    for (AffectZoneType type : {AffectZoneType::Lighting, AffectZoneType::Frozen, AffectZoneType::Poison}) {
      rt::GameObject& b = Child(*menu->UI, "ZoneButton");
      // Along the bottom edge, away from the slots' places on the screen.
      b.GetComponent<rt::RectTransform>()->anchoredPosition = {-300.0f + 120.0f * static_cast<float>(buttons.size()), -300.0f};
      b.AddComponent<rt::Image>();
      b.AddComponent<rt::Button>();
      b.AddComponent<rt::CanvasGroup>();
      auto& button = b.AddComponent<AffectZoneButton>();
      button.affectType = type;
      button.coolDown = 6.0f;
      button.timerTxt = &Child(b, "Timer").AddComponent<rt::Text>();
      buttons.push_back(&button);
    }
    runtime->EndConstruction();
  }

  /// An enemy standing at x on the zones' line, with a lot of health.
  Enemy& MakeEnemy(float x) {
    rt::GameObject& o = Object("Enemy");
    o.layer = kEnemyLayer;
    o.transform().SetPosition({x, 0.0f, 0.0f});
    o.AddComponent<rt::BoxCollider2D>().size = {0.6f, 1.2f};
    auto& enemy = o.AddComponent<Enemy>();
    enemy.health = 10000;
    return enemy;
  }

  /// A tap (press, then release in the next frame) at a world point.
  void TapWorld(float x, float y) {
    const rt::Vector3 screen = rt::Camera::main()->WorldToScreenPoint({x, y, 0.0f});
    input.Click({screen.x, screen.y});
    Frames(2);
  }

  AffectZoneButton& ButtonOf(AffectZoneType type) { return *buttons[static_cast<size_t>(type)]; }

  AffectZoneManager* zones = nullptr;
  std::vector<AffectZone*> slots;
  std::vector<AffectZoneButton*> buttons;
};

}  // namespace testing_support
