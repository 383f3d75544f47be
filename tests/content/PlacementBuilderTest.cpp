#include <gtest/gtest.h>

#include "content/Economy.h"
#include "content/EnemyTemplates.h"
#include "content/GameContent.h"
#include "content/PlacementBuilder.h"
#include "content/PlayingScene.h"
#include "content/PowersBuilder.h"
#include "content/PowersFile.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterManager.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/combat/Enemy.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameManager.h"
#include "game/powerups/AffectZone.h"
#include "game/ui/level/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace {

// The level scene as the game builds it, with a plain combatant standing in for the archer
// template: the slots, buttons and spawn points come from the shipped data files.
class PlacementBuilderTest : public testing_support::FreshSaveFixture {
 protected:
  void SetUp() override {
    rt::Layers::Define(content::GameContent::kGroundLayer, "Ground");
    rt::Layers::Define(content::GameContent::kPlayerLayer, "Player");
    rt::Layers::Define(content::GameContent::kEnemyLayer, "Enemy");
    rt::Layers::Define(content::GameContent::kAffectZoneLayer, "AffectZone");
    runtime->templates().Register(content::PlacementBuilder::kArcherTemplate, [](rt::GameObject& o) {
      o.layer = content::GameContent::kPlayerLayer;
      o.AddComponent<rt::BoxCollider2D>().size = {0.6f, 1.0f};
      o.AddComponent<Enemy>();
    });
    content::EnemyTemplates::Register(runtime->templates());
    content::RegisterPlayingScene(*runtime);
    runtime->LoadScene(content::PlayingScene::kName);
  }
  ~PlacementBuilderTest() override {
    rt::Layers::Reset();
    rt::Screen::Reset();
  }

  // Clicks are given in screen coordinates, so the point goes through the main camera first. The
  // frames afterwards let the scene handle the click before the caller looks at the result.
  void TapWorld(rt::Vector3 at) {
    const rt::Vector3 screen = rt::Camera::main()->WorldToScreenPoint(at);
    input.Click({screen.x, screen.y});
    Frames(2);
  }
};

TEST_F(PlacementBuilderTest, TheLevelsSlotAndBuyButtonsSellTheEconomysArcherTypesAtTheirPricesByTaps) {
  const content::PowersConfig::Archers& config = content::PowersFile::Current().archers;
  const content::Economy& economy = content::Economy::Current();
  Seconds(3.5f);  // past the start panel and the buttons' first wait
  ASSERT_TRUE(GameManager::Instance);
  ASSERT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
  // Set outright, so the purchases don't depend on the level's starting experience: 1000 at first,
  // less the slot's price, then less the button's price too.
  GameManager::Instance->currentExp = 1000;

  // The slot found is compared with the first configured one, so the lookup has to return that
  // slot.
  auto* slot = runtime->FindObjectOfType<AddAndUpgradePlayer>();
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->Players.size(), config.slots.at(0).types.size());
  const int first = economy.FindArcher(config.slots[0].types[0])->price;
  TapWorld(slot->transform().position());
  EXPECT_EQ(slot->currentPlayer, 0);
  EXPECT_TRUE(slot->Players[0]->gameObject().activeInHierarchy());
  EXPECT_EQ(slot->Players[0]->upgradedCharacterID->ID, config.slots[0].types[0]);
  EXPECT_EQ(GameManager::Instance->currentExp, 1000 - first);
  EXPECT_FALSE(rt::Log::Contains("hasn't been preloaded")) << "the upgrade effect comes from the level's pool";

  const auto buttons = runtime->FindObjectsOfType<BuyCharacterBtn>();
  ASSERT_EQ(buttons.size(), config.buttons.size());
  BuyCharacterBtn& buy = *buttons.front();
  const content::Economy::ArcherType& type = *economy.FindArcher(config.buttons[0].type);
  EXPECT_EQ(buy.price, type.price);
  EXPECT_EQ(buy.max, config.buttons[0].max);
  // Buying takes two steps: the button's handler is called directly, then a tap on a spawn point
  // places the character.
  buy.OnBtnClick();
  ASSERT_TRUE(CharacterManager::Instance);
  const rt::Vector3 point = CharacterManager::Instance->spawnPoints.front()->transform().position();
  TapWorld(point);
  ASSERT_EQ(buy.listCharacters.size(), 1u);
  const rt::GameObject& made = *buy.listCharacters.front();
  EXPECT_EQ(made.GetComponent<Enemy>()->upgradedCharacterID->ID, type.ID);
  EXPECT_EQ(GameManager::Instance->currentExp, 1000 - first - type.price);
  // A used spawn point is switched off.
  EXPECT_FALSE(CharacterManager::Instance->spawnPoints.front()->activeSelf());
}

// A phone held sideways: the player taps the "+" over the wall, then the archer standing
// there (its head, then its feet); each tap buys. The slot's touch area is at least a
// fingertip (40 pixels) each way.
TEST_F(PlacementBuilderTest, AtPhoneSizeATapOnTheMarkerOrOnTheSlotsArcherBuys) {
  rt::Screen::SetResolution(800, 360);
  Seconds(3.5f);
  ASSERT_TRUE(GameManager::Instance);
  GameManager::Instance->currentExp = 100000;
  Seconds(0.3f);
  auto* slot = runtime->FindObjectOfType<AddAndUpgradePlayer>();
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->Players.size(), 3u);

  const rt::Camera& camera = *rt::Camera::main();
  const rt::Bounds area = slot->GetComponent<rt::BoxCollider2D>()->bounds();
  const rt::Vector3 low = camera.WorldToScreenPoint({area.min().x, area.min().y, 0.0f});
  const rt::Vector3 high = camera.WorldToScreenPoint({area.max().x, area.max().y, 0.0f});
  EXPECT_GE(std::abs(high.x - low.x), 40.0f);
  EXPECT_GE(std::abs(high.y - low.y), 40.0f);

  ASSERT_TRUE(slot->addIcon->activeInHierarchy());
  TapWorld(slot->addIcon->transform().position());
  EXPECT_EQ(slot->currentPlayer, 0) << "a tap on the + adds the first archer";
  Seconds(1.0f);  // it settles on the wall
  for (const float share : {0.45f, -0.45f}) {
    const int before = slot->currentPlayer;
    const rt::Bounds body = slot->Players[static_cast<size_t>(before)]->GetComponent<rt::BoxCollider2D>()->bounds();
    TapWorld({body.center.x, body.center.y + body.size.y * share, 0.0f});
    EXPECT_EQ(slot->currentPlayer, before + 1) << "a tap on the archer at " << share << " of its height upgrades";
    Seconds(1.0f);
  }
}

// The spell zones lie in a band of the screen that the speed button and its "Go faster!" tag
// never reach, on a phone, a wide phone, at 16:9 and on a tablet, wherever the field is
// dragged (a drag moves them sideways only).
TEST_F(PlacementBuilderTest, NoSpellZoneLiesUnderTheSpeedButtonOrItsTagOnAnyScreenShape) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{1280, 720}, Shape{800, 360}, Shape{2340, 1080}, Shape{1024, 768}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    rt::Screen::SetResolution(shape.width, shape.height);
    runtime->LoadScene(content::PlayingScene::kName);
    Seconds(1.5f);
    ASSERT_TRUE(MenuManager::Instance && MenuManager::Instance->UI);
    rt::GameObject* speed = MenuManager::Instance->UI->FindChild(content::PowersBuilder::kSpeedButton);
    rt::GameObject* tag = MenuManager::Instance->UI->FindChild("SpeedHint");
    ASSERT_TRUE(speed && tag);
    tag->SetActive(true);
    Frames(1);
    const rt::Camera& camera = *rt::Camera::main();
    for (const AffectZone* zone : runtime->FindObjectsOfType<AffectZone>(true)) {
      const rt::Vector3 centre = zone->transform().position();
      const rt::Vector2 size = zone->GetComponent<rt::BoxCollider2D>()->size;
      const float bottom = camera.WorldToScreenPoint({centre.x, centre.y - size.y * 0.5f, 0.0f}).y;
      const float top = camera.WorldToScreenPoint({centre.x, centre.y + size.y * 0.5f, 0.0f}).y;
      for (const rt::GameObject* hud : {speed, tag}) {
        const rt::Rect r = hud->GetComponent<rt::RectTransform>()->screenRect();
        EXPECT_TRUE(top <= r.yMin() || bottom >= r.yMax())
            << hud->name << " " << r.yMin() << ".." << r.yMax() << " over a zone " << bottom << ".." << top;
      }
    }
  }
}

// The slot's markers follow what the player can afford; once the level is won or lost they
// are put away, so no "+" floats over the ruin or the cleared field.
TEST_F(PlacementBuilderTest, TheSlotMarkersGoWhenTheLevelIsWonOrLost) {
  // The scene is loaded anew on each pass, so the second outcome doesn't start from a level
  // already lost.
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    runtime->LoadScene(content::PlayingScene::kName);
    Seconds(1.5f);
    ASSERT_TRUE(GameManager::Instance);
    // Enough to afford an archer or an upgrade, so a marker shows first; otherwise the later check
    // for hidden markers would prove nothing.
    GameManager::Instance->currentExp = 100000;
    Seconds(0.3f);
    const auto slots = runtime->FindObjectsOfType<AddAndUpgradePlayer>();
    ASSERT_FALSE(slots.empty());
    for (const AddAndUpgradePlayer* slot : slots)
      EXPECT_TRUE(slot->addIcon->activeInHierarchy() || slot->upgradeIcon->activeInHierarchy());
    won ? GameManager::Instance->Victory() : GameManager::Instance->GameOver();
    Seconds(0.5f);
    // The same slots are looked at again, with no scene load in between that would replace them.
    for (const AddAndUpgradePlayer* slot : slots) {
      EXPECT_FALSE(slot->addIcon->activeInHierarchy());
      EXPECT_FALSE(slot->upgradeIcon->activeInHierarchy());
    }
  }
}

}  // namespace
