#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MenuScene.h"
#include "content/SplashScene.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/ConfirmPopup.h"
#include "game/ui/menus/FlashScene.h"
#include "game/ui/menus/LinkAllowList.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/ResetData.h"
#include "game/ui/menus/ShopItemReward.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {

class HomeMenuTest : public testing_support::MenusFixture {
 protected:
  HomeMenuTest() {
    rt::Application::SetLinkOpener([this](const std::string& url) { opened.push_back(url); });
  }
  std::vector<std::string> opened;
};

TEST_F(HomeMenuTest, TheSplashShowsItsBarAfterTwoSecondsAndLoadsTheMenu) {
  Enter(content::SplashScene::kName, 1);
  FlashScene& flash = The<FlashScene>();
  EXPECT_FALSE(flash.LoadingObj->activeSelf());
  Seconds(2.0f);
  Frames(2);
  EXPECT_TRUE(flash.LoadingObj->activeSelf());
  EXPECT_EQ(Scene(), content::SplashScene::kName);
  EXPECT_TRUE(RunUntilScene(content::MenuScene::kName, 20));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 0);
}

TEST_F(HomeMenuTest, ASplashNamingNoSceneLogsAnErrorAndGoesToTheMenu) {
  Enter(content::SplashScene::kName, 1);
  The<FlashScene>().sceneLoad = "scene name";
  ASSERT_TRUE(RunUntilScene(content::MenuScene::kName, 300));
  EXPECT_TRUE(rt::Log::Contains("FlashScene: no scene named \"scene name\""));
}

TEST_F(HomeMenuTest, LinksOpenOnlyTheGamesOwnPages) {
  Enter(content::MenuScene::kName);
  Tap("FacebookButton");
  Tap("TwitterButton");
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(LinkAllowList::kFacebookPage),
                                              std::string(LinkAllowList::kTwitterPage)}));
  MainMenuHomeScene& home = *MainMenuHomeScene::Instance;
  for (const char* address : {"", "https://twitter.com/", "http://www.facebook.com/FortressDefenceGame",
                              "https://www.facebook.com/FortressDefenceGame ", "file:///etc/passwd"}) {
    SCOPED_TRACE(address);
    const int warnings = rt::Log::Count(rt::LogLevel::Warning);
    home.facebookLink = address;
    home.Facebook();
    EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), warnings + 1);
  }
  EXPECT_EQ(opened.size(), 2u) << "nothing else reached the opener";
}

TEST_F(HomeMenuTest, BothResetsAskFirstAndAResetLeavesNoRoomForAPurchase) {
  GlobalValue::SavedCoins(900);
  GlobalValue::LevelPass(6);
  GlobalValue::UpgradeStrongWall(2);
  Enter(content::MenuScene::kName);
  Tap("SettingsButton");
  ConfirmPopup& popup = The<ConfirmPopup>();

  // "No" keeps everything.
  Tap("EraseAllButton");
  EXPECT_TRUE(popup.isAsking());
  Tap("NoButton");
  EXPECT_FALSE(popup.isAsking());
  EXPECT_EQ(GlobalValue::SavedCoins(), 900);

  // The level reset keeps coins and upgrades and reloads the map with only level 1 open.
  Tap("ResetLevelsButton");
  Tap("YesButton");
  Frames(2);
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  EXPECT_FALSE(GlobalValue::isNewGame());
  EXPECT_EQ(GlobalValue::SavedCoins(), 900);
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 2);
  EXPECT_FALSE(The<MainMenuHomeScene>().Settings->activeSelf()) << "the scene was loaded again";

  // The full reset: a purchase in the frame of the "Yes" is refused, and the save is empty.
  Tap("SettingsButton");
  Tap("EraseAllButton");
  The<ConfirmPopup>().Yes();
  for (ShopItemReward* pack : runtime->FindObjectsOfType<ShopItemReward>(true)) pack->UseCoin();
  Frames(1);
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
  EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 3);
  EXPECT_EQ(Scene(), content::MenuScene::kName);
}

}  // namespace
