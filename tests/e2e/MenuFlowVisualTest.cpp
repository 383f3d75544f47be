// The way a player goes through the game, drawn for real (offscreen when there is no
// display): splash, home menu, map, level 1, its victory, the next level, home again, the
// shop, a wall upgrade bought, and a level played with it. Each screen is saved in the
// build folder (screenshots/menus-*.png) for a person to look at. FORTRESS_SHOT_SIZE=WxH
// (800x360, a phone held sideways) draws the same way on a screen of another size and shape;
// FORTRESS_SHOT_LANGUAGE=de (fr, es) in that language (menus-de-*.png).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Economy.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/SplashScene.h"
#include "content/TutorialScene.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"
#include "game/ui/menus/TutorialFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Texts.h"
#include "support/OffscreenWindow.h"

namespace {

using testing_support::OffscreenWindow;

// The screen size asked for by FORTRESS_SHOT_SIZE, 1280 x 720 without it.
std::pair<int, int> ShotSize() {
  int width = 1280, height = 720;
  if (const char* size = std::getenv("FORTRESS_SHOT_SIZE"))
    if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width < 64 || height < 64) width = 1280, height = 720;
  return {width, height};
}

class MenuFlowVisual : public testing_support::TutorialFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    if (const char* language = std::getenv("FORTRESS_SHOT_LANGUAGE")) {
      ASSERT_TRUE(rt::Texts::Use(language));
      prefix_ = std::string("menus-") + language + "-";
    }
  }

  // Saves the screen and checks it shows more than one colour.
  void Shoot(const std::string& name) {
    const auto folder = std::filesystem::path(FORTRESS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    OffscreenWindow::Picture picture = window.Shoot(folder / (prefix_ + name + ".png"));
    ASSERT_NE(picture, nullptr) << name;
    const OffscreenWindow::Pixel corner = OffscreenWindow::At(picture, 4, 4);
    int differing = 0;
    for (float y = 10; y < 720; y += 40)
      for (float x = 10; x < 1280; x += 40)
        if (!OffscreenWindow::Near(OffscreenWindow::At(picture, x, y), corner.r, corner.g, corner.b, 8)) ++differing;
    EXPECT_GT(differing, 10) << name << " looks blank";
  }
  // Plays on until the level's state is `state` or `seconds` of game time have passed.
  void PlayUntil(GameManager::GameState state, float seconds) {
    for (float t = 0; t < seconds && GameManager::Instance && GameManager::Instance->State != state; t += 0.5f)
      Seconds(0.5f);
  }

  OffscreenWindow window{*runtime, ShotSize().first, ShotSize().second};
  std::string prefix_ = "menus-";
};

TEST_F(MenuFlowVisual, SplashMenuMapLevelVictoryNextHomeShopBuyAndPlayWithThePurchase) {
  runtime->LoadScene(0);
  Frames(10);
  EXPECT_EQ(Scene(), content::SplashScene::kName);
  Shoot("01-splash");
  Frames(113);  // the splash waits 2 s, then loads over a few frames
  Shoot("02-splash-loading");
  ASSERT_TRUE(RunUntilScene(content::MenuScene::kName));
  Frames(5);
  Shoot("03-menu");

  Tap("PlayButton");
  Frames(20);
  Shoot("04-map");
  Tap("Level1");
  Frames(2);
  Shoot("05-loading");
  ASSERT_TRUE(RunUntilScene(content::PlayingScene::kName));
  Seconds(1.5f);
  Shoot("06-level1");

  // The win, as the last enemy falling brings it (the whole-level tests play it out).
  PlayUntil(GameManager::GameState::Success, 5.0f);
  if (GameManager::Instance->State != GameManager::GameState::Success) GameManager::Instance->Victory();
  Seconds(4.0f);
  Shoot("07-victory");
  EXPECT_EQ(GlobalValue::LevelPass(), 1);
  Tap("NextButton");
  for (int i = 0; i < 60 && GlobalValue::Run().levelPlaying != 2; ++i) Frames(1);
  EXPECT_EQ(GlobalValue::Run().levelPlaying, 2);
  Seconds(1.5f);
  Shoot("08-level2");

  Tap("PauseButton");
  Shoot("09-pause");
  Tap("HomeButton");
  ASSERT_TRUE(RunUntilScene(content::MenuScene::kName));
  GlobalValue::SavedCoins(350);  // about what levels 1 and 2 pay
  Frames(2);
  Tap("ShopButton");
  Frames(2);
  Shoot("10-shop");
  Tap("BuyButton");  // the wall card's
  Shoot("11-shop-bought");
  const content::Economy& economy = content::Economy::Current();
  EXPECT_EQ(GlobalValue::SavedCoins(), 350 - economy.wallPrice);
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 1);

  Tap("CloseButton");
  Tap("SettingsButton");
  Shoot("12-settings");
  Tap("EraseAllButton");
  Shoot("12-settings-confirm");
  Tap("NoButton");
  Tap("CloseButton");

  Tap("PlayButton");
  Frames(20);
  Shoot("13-map-after-a-win");
  Tap("Level2");
  ASSERT_TRUE(RunUntilScene(content::PlayingScene::kName));
  Seconds(1.5f);
  Shoot("14-level2-with-the-wall");
  const TheFortrest& fortress = The<TheFortrest>();
  EXPECT_FLOAT_EQ(fortress.maxHealth, economy.wallLevels[1] * (1.0f + economy.wallExtraPerUpgrade));

  // The tutorial's lessons, each shot while it waits for the player, then done as a player
  // does it; then its victory, with nothing of the lessons left.
  Enter(content::TutorialScene::kName);
  const char* lessons[] = {"15-tutorial-wall", "16-tutorial-boost", "17-tutorial-spell", "18-tutorial-drag",
                           "19-tutorial-read"};
  for (int lesson = kWall; lesson <= kRead; ++lesson) {
    ASSERT_TRUE(RunUntilLesson(lesson)) << lessons[lesson];
    Seconds(0.5f);
    Shoot(lessons[lesson]);
    DoLesson(lesson);
  }
  GameManager::Instance->Victory();
  Seconds(5.0f);
  Shoot("20-tutorial-victory");
}

}  // namespace
