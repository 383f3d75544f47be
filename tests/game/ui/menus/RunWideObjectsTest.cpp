/*
 * Drives the whole game through splash, menu and level to check what must hold across scene
 * changes: run-wide objects that stay single, the frame-time overlay, the save notice and the Ctrl
 * shortcuts. The tests enter scenes, press keys or make the disk fail, run frames, then read the
 * outcome from the runtime, GlobalValue or the static screen, overlay and store state. That static
 * state is not owned by the fixture's runtime, so the tests put it back at their end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/SplashScene.h"
#include "game/ads/AdsManager.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/FPSDisplay.h"
#include "game/ui/level/GameMode.h"
#include "game/ui/level/SaveNotice.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/DebugOverlay.h"
#include "platform/store/FaultyDisk.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Text.h"

namespace {

class RunWideObjectsTest : public testing_support::MenusFixture {
 protected:
  // The true takes in inactive objects, so a hidden duplicate counts too.
  template <class T>
  int Count() {
    return static_cast<int>(runtime->FindObjectsOfType<T>(true).size());
  }
  // Control stays down for the two frames in which the key is handled, and its release gets a
  // frame of its own, so the next shortcut starts with Control up.
  void CtrlKey(rt::Key key) {
    input.PressKey(rt::Key::LeftControl);
    input.TapKey(key);
    Frames(2);
    input.ReleaseKey(rt::Key::LeftControl);
    Frames(1);
  }
};

TEST_F(RunWideObjectsTest, ExistOnceHoweverOftenTheFirstSceneLoadsAndPayCtrlGOnce) {
  rt::Screen::SetResolution(800, 360);  // a window of another size than the settings'
  // A scene load that built these objects again would show as a count above 1 below.
  for (int i = 0; i < 3; ++i) {
    Enter(content::SplashScene::kName);
    Enter(content::MenuScene::kName);
  }
  EXPECT_EQ(Count<GameMode>(), 1);
  EXPECT_EQ(Count<FPSDisplay>(), 1);
  EXPECT_EQ(Count<AdsManager>(), 1);
  EXPECT_EQ(Count<GameLevelSetup>(), 1);
  EXPECT_EQ(Count<SaveNotice>(), 1);
  CtrlKey(rt::Key::G);
  // One payment gives 1000199; two listeners would give 2000198.
  EXPECT_EQ(GlobalValue::SavedCoins(), 200 + 999999);
  // Only 5 below the limit, so adding 999999 unchecked would overflow the int.
  GlobalValue::SavedCoins(std::numeric_limits<int>::max() - 5);
  CtrlKey(rt::Key::G);
  EXPECT_EQ(GlobalValue::SavedCoins(), std::numeric_limits<int>::max()) << "the coins stop at the largest int";

  // The window stays a window at the settings' frame rate; full screen is the player's F11.
  EXPECT_FALSE(rt::Screen::fullScreen());
  EXPECT_EQ(rt::Screen::width(), 800) << "the window keeps its own size";
  EXPECT_EQ(rt::Screen::height(), 360);
  EXPECT_EQ(rt::Application::targetFrameRate(), 60);
  // The overlay test below expects 1280x720, not this window's 800x360.
  rt::Screen::Reset();
}

TEST_F(RunWideObjectsTest, TheFrameTimeOverlayShowsDashesUntilAFrameHasPassed) {
  // A frame time of 0 has no rate, since 1 / 0 is undefined; 0.02 s gives 20.0 ms and 1 / 0.02 =
  // 50 fps.
  EXPECT_EQ(FPSDisplay::FrameTimeText(0.0f), "-- ms (-- fps)");
  EXPECT_EQ(FPSDisplay::FrameTimeText(0.02f), "20.0 ms (50 fps)");
  // One step moves a tenth of the way to the new frame time: 0 + 0.1 * 0.02 = 0.002.
  EXPECT_FLOAT_EQ(FPSDisplay::Smooth(0.0f, 0.02f), 0.002f);
  rt::DebugOverlay::Clear();
  FPSDisplay::DrawOverlay(0.0f);
  ASSERT_EQ(rt::DebugOverlay::lines().size(), 2u);
  EXPECT_EQ(rt::DebugOverlay::lines()[0].text, "-- ms (-- fps)");
  EXPECT_EQ(rt::DebugOverlay::lines()[1].text, "1280x720");
  EXPECT_EQ(rt::DebugOverlay::lines()[1].position.x, 250.0f);
  // Two percent of the height in whole numbers: 1440 / 100 = 14.
  EXPECT_EQ(rt::DebugOverlay::lines()[0].fontSize, 720 * 2 / 100);
  rt::DebugOverlay::Clear();
}

TEST_F(RunWideObjectsTest, TheSaveNoticeShowsInEverySceneWhileProgressCannotBeSaved) {
  // mkdtemp overwrites the six X in place, so the string must be writable and afterwards holds the
  // real folder name.
  std::string folder = (std::filesystem::temp_directory_path() / "fortress-notice-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // Finds the notice by its words, even when inactive; false means hidden or not there at all.
  const auto shown = [this] {
    rt::Text* text = nullptr;
    for (rt::Text* label : runtime->FindObjectsOfType<rt::Text>(true)) {
      if (label->text == "Progress cannot be saved right now") text = label;
    }
    return text != nullptr && text->gameObject().activeInHierarchy();
  };
  {
    // Declared before the store, so it is in place when the file opens and is destroyed after the
    // store.
    rt::testing_store::FaultyDisk disk;
    std::unique_ptr<rt::SqliteStore> file = rt::SqliteStore::Open(folder + "/save.db");
    ASSERT_NE(file, nullptr);
    rt::Store::SetCurrent(file.get());
    Enter(content::SplashScene::kName);
    Enter(content::MenuScene::kName);
    EXPECT_FALSE(shown());

    disk.FailWrites(SQLITE_FULL);
    GlobalValue::SavedCoins(300);
    file->Settle();  // the store's writer has tried the file
    Frames(1);
    EXPECT_TRUE(shown()) << "while a write could not reach the file";
    Enter(content::PlayingScene::kName);
    EXPECT_TRUE(shown()) << "in the level too";

    disk.Heal();
    // A changed value gives the store something to write now that the disk works again.
    GlobalValue::SavedCoins(310);
    file->Settle();
    Frames(1);
    EXPECT_FALSE(shown()) << "once a write reached the file again";
    // The store was lent as a raw pointer and dies with this block, so the fixture's store must be
    // current first.
    rt::Store::SetCurrent(&store);
  }
  std::filesystem::remove_all(folder);

  // A game that runs in memory because its save file cannot be used says so from the start,
  // in a level entered directly too.
  rt::MemoryStore standIn({}, true);
  rt::Store::SetCurrent(&standIn);
  Enter(content::SplashScene::kName);
  EXPECT_TRUE(shown());
  // A new runtime drops the notice built by the earlier scenes, so the level has to bring its own;
  // input and content must be attached again.
  runtime.reset();
  runtime = std::make_unique<rt::Runtime>();
  runtime->SetInputSource(&input);
  ASSERT_TRUE(content::GameContent::Register(*runtime));
  rt::Store::SetCurrent(&standIn);
  Enter(content::PlayingScene::kName);
  EXPECT_TRUE(shown()) << "a level entered without the menu";
  rt::Store::SetCurrent(&store);
}

// Both GameManager (in a level) and GameMode (all the run) listen for Ctrl+U and Ctrl+R; in a
// level GameManager's effect is the one, elsewhere GameMode's.
TEST_F(RunWideObjectsTest, EachDeveloperShortcutHasOneEffectWherever) {
  struct Case {
    const char* scene;
    rt::Key key;
    int levelPass;
    int coins;
    const char* sceneAfter;
  };
  // Rows start from 500 coins and level 3 passed. After Ctrl+U, 9999 or 999 tells which object
  // answered; after Ctrl+R both leave 0 and 200, so the scene tells them apart: the level stays,
  // the menu goes to the splash.
  const Case cases[] = {
      {content::PlayingScene::kName, rt::Key::U, 9999, 200, content::SplashScene::kName},
      {content::MenuScene::kName, rt::Key::U, 999, 500, content::SplashScene::kName},
      {content::PlayingScene::kName, rt::Key::R, 0, 200, content::PlayingScene::kName},
      {content::MenuScene::kName, rt::Key::R, 0, 200, content::SplashScene::kName},
      {content::PlayingScene::kName, rt::Key::A, 999999, 500, content::PlayingScene::kName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " key " + std::to_string(static_cast<int>(c.key)));
    Enter(content::SplashScene::kName);
    // Set for each row, because the row before leaves its own values, and before the scene loads,
    // so that it starts with them.
    GlobalValue::SavedCoins(500);
    GlobalValue::LevelPass(3);
    Enter(c.scene);
    CtrlKey(c.key);
    EXPECT_EQ(GlobalValue::LevelPass(), c.levelPass);
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coins);
    EXPECT_EQ(Scene(), c.sceneAfter);
  }
}

}  // namespace
