#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/MapBuilder.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/Level.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "game/ui/menus/MapControllerUI.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace {

class MapTest : public testing_support::MenusFixture {
 protected:
  void OpenMap() {
    Enter(content::MenuScene::kName);
    Tap("PlayButton");
    Frames(20);  // the fade and the level buttons' first frame
  }
  Level& Button(int level) {
    for (Level* button : runtime->FindObjectsOfType<Level>(true))
      if (button->level == level) return *button;
    ADD_FAILURE() << "no button of level " << level;
    return *runtime->FindObjectOfType<Level>(true);
  }
  // "L" locked, "O" open, "P" passed, with the number of stars shown after a passed one.
  std::string Look(int level) {
    Level& b = Button(level);
    if (!b.gameObject().activeSelf()) return "-";
    std::string look = b.imgLock->activeSelf() ? "L" : b.imgOpen->activeSelf() ? "O" : b.imgPass->activeSelf() ? "P" : "?";
    if (look == "P") look += std::to_string(b.star1->activeSelf() + b.star2->activeSelf() + b.star3->activeSelf());
    if (b.button->interactable != (look != "L")) look += "!";
    return look;
  }
  std::string Looks(int from, int to) {
    std::string out;
    for (int level = from; level <= to; ++level) out += Look(level) + " ";
    return out;
  }
  MapControllerUI& Map() { return The<MapControllerUI>(); }
};

TEST_F(MapTest, ShowsLockedNextAndPassedLevelsWithTheStarsOfWins) {
  struct Case {
    const char* name;
    int levelPass;
    int stars4;
    int unlockLevel;  // a level opened by isUnlock, 0: none
    const char* looks;  // of levels 1 to 10
    const char* world;  // the page the map opens on
  };
  const Case cases[] = {
      {"fresh", 0, 0, 0, "O L L L L L L L L L ", "1/3"},
      {"level 4 won with 2 stars", 4, 2, 0, "P0 P0 P0 P2 O L L L L L ", "1/3"},
      {"opened but never won is open, not passed", 0, 3, 4, "O L L O L L L L L L ", "1/3"},
      {"world 1 won: the map opens on world 2", 10, 1, 0, "P0 P0 P0 P1 P0 P0 P0 P0 P0 P0 ", "2/3"},
      {"level 24 next", 23, 3, 0, "P0 P0 P0 P3 P0 P0 P0 P0 P0 P0 ", "3/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalValue::LevelPass(c.levelPass);
    GlobalValue::LevelStar(4, c.stars4);
    Enter(content::MenuScene::kName);
    if (c.unlockLevel > 0) Button(c.unlockLevel).isUnlock = true;
    Tap("PlayButton");
    Frames(20);
    EXPECT_EQ(Looks(1, 10), c.looks);
    EXPECT_EQ(Look(c.levelPass + 1), "O");
    EXPECT_EQ(Look(30), c.levelPass >= 30 ? "P0" : "L") << "every level of the three worlds has its button";
    EXPECT_EQ(Map().worldTxt->text, c.world);
  }
}

TEST_F(MapTest, LevelsPastTheDefinedOnesAreHidden) {
  // The shipped file fills every button of the map; with fewer levels the rest go.
  ASSERT_TRUE(GameLevelSetup::Instance.Exists());
  GameLevelSetup& setup = *GameLevelSetup::Instance.Get();
  ASSERT_EQ(setup.getTotalLevels(), 30);
  setup.levelWaves.resize(25);
  OpenMap();
  EXPECT_EQ(Looks(24, 27), "L L - - ");
  EXPECT_EQ(Look(30), "-");
}

TEST_F(MapTest, ThePageIndexStaysWithinThePagesAndTheLabelAgrees) {
  OpenMap();
  MapControllerUI& map = Map();
  const float step = content::MapBuilder::kPageWidth;
  map.Next();
  map.Next();
  EXPECT_EQ(map.currentPos, 1) << "a press during a running page change does nothing";
  Frames(30);
  map.Next();
  Frames(30);
  EXPECT_EQ(map.worldTxt->text, "3/3");
  EXPECT_FLOAT_EQ(map.BlockLevel->anchoredPosition.x, -2.0f * step);

  const int clicks = Heard("click");
  map.Next();
  Frames(30);
  EXPECT_EQ(Heard("click"), clicks + 1) << "past the last page only the click plays";
  EXPECT_EQ(map.worldTxt->text, "3/3");
  EXPECT_TRUE(map.allowPressButton);

  // A world beyond the pages (a next level on world 5) opens the last page, not "5/3".
  map.SetCurrentWorld(5);
  EXPECT_EQ(map.worldTxt->text, "3/3");
  EXPECT_FLOAT_EQ(map.newPosX, -2.0f * step);
  map.Pre();
  Frames(30);
  EXPECT_EQ(map.worldTxt->text, "2/3");
  EXPECT_FLOAT_EQ(map.BlockLevel->anchoredPosition.x, -step);

  // The map closed in the middle of a page change: the change is finished, not left locked.
  map.Pre();
  Tap("HomeButton");
  Frames(20);
  Tap("PlayButton");
  Frames(20);
  EXPECT_TRUE(map.allowPressButton);
  EXPECT_EQ(map.worldTxt->text, "1/3");
  EXPECT_FLOAT_EQ(map.BlockLevel->anchoredPosition.x, 0.0f);
  map.Next();
  Frames(30);
  EXPECT_EQ(map.worldTxt->text, "2/3") << "the page buttons answer again";
}

// A page button is there only where it leads somewhere: none back from world 1, none on
// from the last world.
TEST_F(MapTest, ThePageButtonsShowOnlyWhereTheyLead) {
  OpenMap();
  const auto arrows = [this] {
    const rt::GameObject* pre = Map().preButton.Get();
    const rt::GameObject* next = Map().nextButton.Get();
    return std::string(pre && pre->activeInHierarchy() ? "<" : "") + (next && next->activeInHierarchy() ? ">" : "");
  };
  EXPECT_EQ(arrows(), ">");
  for (const auto& [button, world, shown] : {std::tuple{"NextButton", "2/3", "<>"}, std::tuple{"NextButton", "3/3", "<"},
                                             std::tuple{"PreButton", "2/3", "<>"}, std::tuple{"PreButton", "1/3", ">"}}) {
    Tap(button);
    Frames(30);
    EXPECT_EQ(Map().worldTxt->text, world);
    EXPECT_EQ(arrows(), shown) << "on world " << world;
  }
  // The map opening on the next level's world shows that world's buttons.
  GlobalValue::LevelPass(23);
  Tap("HomeButton");
  OpenMap();
  EXPECT_EQ(Map().worldTxt->text, "3/3");
  EXPECT_EQ(arrows(), "<");
}

TEST_F(MapTest, ADoubleTapLoadsTheTappedLevelOnceBehindAPanelThatTakesEveryTouch) {
  GlobalValue::LevelPass(2);
  int builds = 0;
  runtime->RegisterScene(content::PlayingScene::kName, [&builds](rt::Runtime& r) {
    ++builds;
    content::PlayingScene::Build(r);
  });
  OpenMap();
  const rt::Vector2 level2 = Button(2).gameObject().GetComponent<rt::RectTransform>()->screenRect().center();
  const rt::Vector2 level3 = Button(3).gameObject().GetComponent<rt::RectTransform>()->screenRect().center();
  Tap("Level2");
  EXPECT_TRUE(MainMenuHomeScene::Instance->isLoading());
  rt::Graphic* top = runtime->System<rt::UiSystem>().RaycastTarget(level3);
  ASSERT_NE(top, nullptr);
  EXPECT_NE(top->gameObject().name, "Level3") << "the loading panel is over the map";
  TapAt(level2);
  TapAt(level3);
  Button(3).Play();  // even a press by code during the load changes nothing
  ASSERT_TRUE(RunUntilScene(content::PlayingScene::kName));
  Frames(30);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(GlobalValue::Run().levelPlaying, 2);
}

}  // namespace
