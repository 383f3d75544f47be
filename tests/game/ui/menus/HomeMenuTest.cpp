/*
 * Drives the splash and home menu scenes through their buttons and checks what reaches the
 * player's save, the link opener, the renderer's frame cap, the log and the trace file. Most tests
 * enter a scene, tap named buttons, run some frames and then read the global state back. Loading a
 * scene replaces its objects, so components are looked up again after each load instead of being
 * kept.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Economy.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/SplashScene.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/BatterySaverToggle.h"
#include "game/ui/menus/ConfirmPopup.h"
#include "game/ui/menus/FlashScene.h"
#include "game/ui/menus/LinkAllowList.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/ResetData.h"
#include "game/ui/menus/ShopItemReward.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/render/SdlRenderer.h"
#include "support/OffscreenWindow.h"

namespace {

// Replaces the application's link opener with one that records addresses, so tapping a link opens
// no browser. The lambda holds this fixture's pointer and is therefore usable only while the
// fixture lives.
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
  // The bar showing does not mean the menu is there: the splash is still the active scene at this
  // point, and the change comes some frames later.
  EXPECT_EQ(Scene(), content::SplashScene::kName);
  EXPECT_TRUE(RunUntilScene(content::MenuScene::kName, 20));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 0);
}

TEST_F(HomeMenuTest, ASplashNamingNoSceneLogsAnErrorAndGoesToTheMenu) {
  Enter(content::SplashScene::kName, 1);
  // Overrides the target after the splash has been entered but before its load begins. The wrong
  // name costs one logged error and the player still ends up in the menu.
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
  // Near misses of the permitted page: an empty string, another site, plain http in place of
  // https, a trailing space, and a local file. The match has to be exact, since the trailing space
  // alone is enough for a refusal.
  for (const char* address : {"", "https://twitter.com/", "http://www.facebook.com/FortressDefenceGame",
                              "https://www.facebook.com/FortressDefenceGame ", "file:///etc/passwd"}) {
    SCOPED_TRACE(address);
    // Counted afresh for each address, so every refusal must log exactly one warning of its own.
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
  // This reference serves only until the level reset loads the scene again; the full reset below
  // fetches the popup anew.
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
  // A level reset is not a fresh start: passed levels return to 0, yet the save still counts as
  // one already begun.
  EXPECT_FALSE(GlobalValue::isNewGame());
  EXPECT_EQ(GlobalValue::SavedCoins(), 900);
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 2);
  EXPECT_FALSE(The<MainMenuHomeScene>().Settings->activeSelf()) << "the scene was loaded again";

  // The full reset: a purchase in the frame of the "Yes" is refused, and the save is empty.
  Tap("SettingsButton");
  Tap("EraseAllButton");
  // Called directly, with no frame run before the purchases below, so they land while the reset is
  // still under way.
  The<ConfirmPopup>().Yes();
  for (ShopItemReward* pack : runtime->FindObjectsOfType<ShopItemReward>(true)) pack->UseCoin();
  Frames(1);
  // A new save reads 200 coins and 3 double arrows. A purchase that slipped through could have
  // left other amounts behind, paid for out of the old 900 coins.
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
  EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 3);
  EXPECT_EQ(Scene(), content::MenuScene::kName);
}

// The battery saver is saved as the settings panel's button turns it, its caption says so
// when the menu is built again, and a level drawn in a window keeps to 30 frames a second
// while the menus keep the full rate.
TEST_F(HomeMenuTest, TheBatterySaverIsSavedAndCapsTheDrawingOfLevelsOnly) {
  testing_support::OffscreenWindow window(*runtime, 320, 180);
  ASSERT_TRUE(window.ok());
  auto& renderer = runtime->System<rt::SdlRenderer>();
  Enter(content::MenuScene::kName);
  Tap("SettingsButton");
  // Looks the toggle up on each call, because entering a scene builds a new one and a kept pointer
  // would refer to the old menu.
  auto caption = [this] { return The<BatterySaverToggle>().caption->text; };
  EXPECT_EQ(caption(), "BATTERY SAVER: OFF");
  Tap("BatterySaverButton");
  EXPECT_TRUE(GlobalValue::BatterySaver());
  EXPECT_EQ(caption(), "BATTERY SAVER: ON");

  // Entering the menu again proves the setting comes from the save and not from the old button. A
  // cap of 0 means no limit, even with the saver on.
  Enter(content::MenuScene::kName);
  EXPECT_EQ(renderer.drawRateCap(), 0);
  Tap("SettingsButton");
  EXPECT_EQ(caption(), "BATTERY SAVER: ON");
  Enter(content::PlayingScene::kName);
  EXPECT_EQ(renderer.drawRateCap(), 30);
  Enter(content::MenuScene::kName);
  EXPECT_EQ(renderer.drawRateCap(), 0);

  // Turning the saver off must lift the cap in levels too, so a level is entered once more.
  Tap("SettingsButton");
  Tap("BatterySaverButton");
  EXPECT_FALSE(GlobalValue::BatterySaver());
  Enter(content::PlayingScene::kName);
  EXPECT_EQ(renderer.drawRateCap(), 0);
}

// The menus' trace lines, read back as another tool reads them: the scenes by name, the link
// handed out, a purchase with the coins before and after, and a reset.
TEST_F(HomeMenuTest, TheMenusWriteSceneLinkPurchaseAndResetTraceLines) {
  // The process id in the name keeps test processes running at the same time from writing to one
  // file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("menus-trace-" + std::to_string(::getpid()) + ".jsonl");
  ASSERT_TRUE(rt::Trace::Open(path.string()));
  GlobalValue::SavedCoins(500);
  runtime->LoadScene(0);
  ASSERT_TRUE(RunUntilScene(content::MenuScene::kName));
  Frames(2);
  Tap("FacebookButton");
  Tap("ShopButton");
  Tap("BuyButton");  // the wall card's
  Tap("CloseButton");
  Tap("SettingsButton");
  Tap("EraseAllButton");
  Tap("YesButton");
  Frames(2);
  // Closed before reading, so that the file is complete when it is parsed line by line.
  rt::Trace::Close();

  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  std::filesystem::remove(path);
  // Picks the lines of one event in file order; a line without an "ev" field counts as an empty
  // name and is passed over.
  auto all = [&lines](const std::string& event) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : lines)
      if (line.value("ev", "") == event) found.push_back(line);
    return found;
  };
  std::vector<std::string> scenes;
  for (const nlohmann::json& line : all("scene")) scenes.push_back(line.at("name"));
  // The menu appears twice: once after the splash, and once more because the full reset loads it
  // again.
  EXPECT_EQ(scenes, (std::vector<std::string>{content::SplashScene::kName, content::MenuScene::kName,
                                               content::MenuScene::kName}));
  ASSERT_EQ(all("link").size(), 1u);
  EXPECT_EQ(all("link")[0].at("address"), std::string(LinkAllowList::kFacebookPage));
  // The price is taken from the current economy, so changing the wall's price does not break the
  // test as long as 500 coins still cover it.
  const int price = content::Economy::Current().wallPrice;
  ASSERT_EQ(all("purchase").size(), 1u);
  const nlohmann::json purchase = all("purchase")[0];
  EXPECT_EQ(purchase.at("item"), "wall");
  EXPECT_EQ(purchase.at("price"), price);
  EXPECT_EQ(purchase.at("coins_before"), 500);
  EXPECT_EQ(purchase.at("coins_after"), 500 - price);
  ASSERT_EQ(all("reset").size(), 1u);
  EXPECT_EQ(all("reset")[0].at("kind"), "all");
}

}  // namespace
