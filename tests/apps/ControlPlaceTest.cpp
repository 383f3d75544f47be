#include "fortress/ControlPlace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace {

using app::ControlPlace;

class ControlPlaceTest : public testing_support::MenusFixture {
 protected:
  // A touch on the middle of the place, turned back into the screen's own pixels (origin
  // bottom-left) as the page's touch reaches the game.
  void TapMiddle(const ControlPlace& place) {
    TapAt({place.left + place.width * 0.5f,
           static_cast<float>(rt::Screen::height()) - (place.top + place.height * 0.5f)});
  }
};

// What is found, where and whether a touch would reach it, screen by screen.
TEST_F(ControlPlaceTest, FindsWidgetsAndBattlefieldSpotsAsTheyAreDrawn) {
  struct Case {
    const char* scene;
    const char* opened;  // a button pressed first, or nullptr
    const char* path;
    bool found;
    bool pressable;
  };
  const std::vector<Case> cases = {
      {content::MenuScene::kName, nullptr, "PlayButton", true, true},
      {content::MenuScene::kName, nullptr, "Title", true, false},  // a label, no button
      {content::MenuScene::kName, nullptr, "NoSuchButton", false, false},
      {content::MenuScene::kName, nullptr, "PlayButton/NoSuchChild", false, false},
      // The settings panel lies over the home menu's buttons.
      {content::MenuScene::kName, "SettingsButton", "PlayButton", true, false},
      {content::MenuScene::kName, "SettingsButton", "EraseAllButton", true, true},
      {content::MenuScene::kName, "ShopButton", "Pack0/BuyButton", true, true},
      // Hidden panels are not found, even by a path through them.
      {content::MenuScene::kName, nullptr, "Pack0/BuyButton", false, false},
      {content::PlayingScene::kName, nullptr, "LightningButton", true, true},
      // The field's slots are there while a spell is being aimed.
      {content::PlayingScene::kName, nullptr, "AffectZone1", false, false},
      {content::PlayingScene::kName, "LightningButton", "AffectZone1", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + (c.opened ? c.opened : "-") + " " + c.path);
    Enter(c.scene);
    // A level's spells are ready a little after its start.
    if (std::string(c.scene) == content::PlayingScene::kName) Seconds(3.0f);
    if (c.opened) Tap(c.opened);
    const ControlPlace place = ControlPlace::Of(c.path);
    EXPECT_EQ(place.found, c.found);
    EXPECT_EQ(place.pressable, c.pressable);
    if (!place.found) {
      EXPECT_EQ(place.Json(), R"({"found":false})");
      continue;
    }
    EXPECT_GT(place.width, 0.0f);
    EXPECT_GT(place.height, 0.0f);
    EXPECT_NE(place.Json().find(R"("pressable":)" + std::string(c.pressable ? "true" : "false")), std::string::npos);
  }
}

// The rectangle counts from the top-left corner: a touch at its middle reaches the control.
TEST_F(ControlPlaceTest, ATouchAtTheMiddleReachesTheControl) {
  Enter(content::MenuScene::kName);
  Tap("ShopButton");
  const int coins = GlobalValue::SavedCoins();
  const int packs = GlobalValue::ItemDoubleArrow();
  const ControlPlace buy = ControlPlace::Of("Pack0/BuyButton");
  ASSERT_TRUE(buy.pressable);
  TapMiddle(buy);
  EXPECT_LT(GlobalValue::SavedCoins(), coins);
  EXPECT_GT(GlobalValue::ItemDoubleArrow(), packs);

  // A battlefield slot: its screen box is its collider's, upside down on the screen's rows.
  Enter(content::PlayingScene::kName);
  Seconds(3.0f);
  Tap("LightningButton");
  rt::GameObject* slot = runtime->FindObject("AffectZone1");
  ASSERT_NE(slot, nullptr);
  const rt::Bounds box = slot->GetComponent<rt::Collider2D>()->bounds();
  const rt::Vector3 top = rt::Camera::main()->WorldToScreenPoint({box.min().x, box.max().y, 0.0f});
  const ControlPlace place = ControlPlace::Of("AffectZone1");
  EXPECT_NEAR(place.left, top.x, 0.5f);
  EXPECT_NEAR(place.top, static_cast<float>(rt::Screen::height()) - top.y, 0.5f);
}

}  // namespace
