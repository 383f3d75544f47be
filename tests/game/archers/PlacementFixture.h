/*
 * Builds a level in which archers can be placed through a slot or bought through a button and
 * spawn points, and offers the steps to play it. A test calls BuildPlacement first, then Play to
 * get past the start panel with money in hand, then TapWorld to press on the scene. The remaining
 * helpers turn the scene's state into simple values to compare. The pointers to the slot, the
 * manager and the button are null until BuildPlacement has run.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/archers/AddAndUpgradePlayer.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterManager.h"
#include "game/archers/CharacterSpawnPoint.h"
#include "game/archers/GetTouchListener.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/combat/Enemy.h"
#include "game/ui/level/LevelMenuFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace testing_support {

/// A level with both ways of placing archers: the touch listener, a slot at (-4, 0) with
/// four archers of rising price (100, 200, 300, 400), two overlapping spawn points at
/// (3, 0) and (3.2, 0) and a buy button on the HUD whose archer type costs 150 (its own
/// price field says otherwise).
class PlacementFixture : public LevelMenuFixture {
 protected:
  static constexpr float kSlotX = -4.0f;
  static constexpr float kPointX = 3.0f;
  static constexpr int kTypePrice = 150;

  void BuildPlacement(int beginPlayer = 0, int slotArchers = 4) {
    BuildMenu();
    // Differently named clips, so the sound of adding an archer can be told from that of upgrading
    // one.
    sound->soundAddArcher = std::make_shared<rt::AudioClip>("add", 0.2f);
    sound->soundUpgradeArcher = std::make_shared<rt::AudioClip>("upgrade", 0.2f);
    // Everything up to EndConstruction is one construction block, in which the components are
    // wired to each other through their fields.
    runtime->BeginConstruction();
    rt::GameObject& cam = Object("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<rt::Camera>().orthographicSize = 5.0f;
    Object("Touch").AddComponent<GetTouchListener>();

    rt::GameObject& slotObject = Object("Slot");
    slotObject.transform().SetPosition({kSlotX, 0.0f, 0.0f});
    slotObject.AddComponent<rt::BoxCollider2D>().size = {1.5f, 2.0f};
    slot = &slotObject.AddComponent<AddAndUpgradePlayer>();
    slot->beginPlayer = beginPlayer;
    slot->addIcon = &Object("AddIcon");
    slot->upgradeIcon = &Object("UpgradeIcon");
    // The archers share the slot's position and start switched off. Prices follow the index:
    // archer 2 costs 100 * 3 = 300. A smaller slotArchers gives a slot with fewer steps.
    for (int i = 0; i < slotArchers; ++i) {
      rt::GameObject& archer = Object("SlotArcher" + std::to_string(i));
      archer.transform().SetPosition({kSlotX, 0.0f, 0.0f});
      archer.SetActive(false);
      auto& enemy = archer.AddComponent<Enemy>();
      enemy.upgradedCharacterID = &Type(archer, "Type" + std::to_string(i), 100 * (i + 1));
      slot->Players.emplace_back(&enemy);
    }

    rt::GameObject& managerObject = Object("CharacterManager");
    manager = &managerObject.AddComponent<CharacterManager>();
    // The boxes are 1 wide, so they cover 2.5 to 3.5 and 2.7 to 3.7. A tap at kPointX falls inside
    // both.
    for (float x : {kPointX, kPointX + 0.2f}) {
      rt::GameObject& point = Object("SpawnPoint");
      point.transform().SetPosition({x, 0.0f, 0.0f});
      point.AddComponent<rt::BoxCollider2D>().size = {1.0f, 1.0f};
      point.AddComponent<CharacterSpawnPoint>().characterManager = manager;
      manager->spawnPoints.emplace_back(&point);
    }

    const rt::Template& bought = runtime->templates().Register("Bought", [](rt::GameObject& o) {
      // BoughtArchers counts by this name, so the two must match.
      o.name = "BoughtArcher";
      o.AddComponent<Enemy>();
    });
    rt::GameObject& b = Child(*menu->UI, "BuyButton");
    // At the bottom of the screen, clear of the slot and the points.
    b.GetComponent<rt::RectTransform>()->anchoredPosition = {0.0f, -300.0f};
    b.AddComponent<rt::Image>();
    b.AddComponent<rt::Button>();
    b.AddComponent<rt::CanvasGroup>();
    buy = &b.AddComponent<BuyCharacterBtn>();
    buy->characterID = &Type(b, "Bought", kTypePrice);
    // Unlike the type's 150, so a test can tell which of the two prices was charged.
    buy->price = 888;
    buy->max = 2;
    buy->character = &bought;
    buy->priceTxt = &Child(b, "Price").AddComponent<rt::Text>();
    buy->numberTxt = &Child(b, "Number").AddComponent<rt::Text>();
    runtime->EndConstruction();
  }

  // Adds the type to the given object, which owns it; the slot's archers and the button keep only
  // its address.
  UpgradedCharacterParameter& Type(rt::GameObject& on, const std::string& id, int price) {
    auto& type = on.AddComponent<UpgradedCharacterParameter>();
    type.ID = id;
    type.price = price;
    type.weaponEffect = std::make_shared<WeaponEffect>();
    return type;
  }

  /// Into play with `exp` to spend and the buy button's first wait over.
  void Play(int exp) {
    PlayPastTheStartPanel();
    // Set after the start panel, so the amount is exact whatever the level gave before.
    game->currentExp = exp;
    Seconds(2.1f);
  }

  /// A press at a world point in the next frame, released in the one after.
  void TapWorld(float x, float y) {
    // Clicks are given in pixels, so the world point goes through the main camera; BuildPlacement
    // must have made it.
    const rt::Vector3 screen = rt::Camera::main()->WorldToScreenPoint({x, y, 0.0f});
    input.Click({screen.x, screen.y});
    Frames(2);
  }

  // Reads the first point only and lets it stand for both.
  bool PointsShown() const { return manager->spawnPoints.front()->activeSelf(); }
  // Gives the index of the one active archer, -1 if there is none and -2 if several are active at
  // once. With archers 0 and 2 on, count is 2 and the result is -2, so an overlap cannot pass for
  // a valid index.
  int ActiveSlotArcher() const {
    int active = -1, count = 0;
    for (size_t i = 0; i < slot->Players.size(); ++i)
      if (slot->Players[i]->gameObject().activeSelf()) active = static_cast<int>(i), ++count;
    return count > 1 ? -2 : active;
  }
  int BoughtArchers() const {
    int n = 0;
    // Objects no longer alive may still be in the list, so they are skipped.
    for (const auto& o : runtime->objects())
      if (o->IsAlive() && o->name == "BoughtArcher") ++n;
    return n;
  }

  AddAndUpgradePlayer* slot = nullptr;
  CharacterManager* manager = nullptr;
  BuyCharacterBtn* buy = nullptr;
};

}  // namespace testing_support
