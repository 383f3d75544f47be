#include <gtest/gtest.h>

#include "content/MenuScene.h"
#include "content/TutorialScene.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/Menu_Victory.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/TutorialGuide.h"
#include "platform/ui/RectTransform.h"

namespace {

class TutorialSceneTest : public testing_support::MenusFixture {};

TEST_F(TutorialSceneTest, ATutorialPlayedToItsEndLeavesTheSaveAsItWasAndOffersTheMenu) {
  GlobalValue::SavedCoins(300);
  GlobalValue::LevelPass(2);
  GlobalValue::Run().levelPlaying = 3;
  Enter(content::TutorialScene::kName);
  EXPECT_EQ(GlobalValue::SavedCoins(), 200) << "the tutorial plays on a new player's save";
  // The level's drag and speed hints stay away from the lessons, however long one is read.
  Seconds(15.0f);
  for (const char* hint : {"SwipeHint", "SpeedHint"}) EXPECT_EQ(runtime->FindObject(hint), nullptr) << hint;
  EXPECT_EQ(GlobalValue::Run().levelPlaying, 1);

  TutorialGuide& guide = The<TutorialGuide>();
  EXPECT_TRUE(guide.Panel->activeSelf());
  Seconds(1.5f);  // past the start panel, which lies over everything
  ASSERT_EQ(guide.pointers.size(), guide.tips.size());
  for (size_t i = 0; i < guide.tips.size(); ++i) {
    for (size_t k = 0; k < guide.pointers.size(); ++k)
      EXPECT_EQ(guide.pointers[k]->activeSelf(), k == i) << "lesson " << i << " shows its own pointer only";
    Tap("NextTipButton");
  }
  EXPECT_FALSE(guide.Panel->activeSelf()) << "the lessons end after the last";
  for (const auto& pointer : guide.pointers) EXPECT_FALSE(pointer->activeSelf());
  ASSERT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() + 40);  // as fallen enemies pay
  GameManager::Instance->Victory();
  Seconds(5.0f);
  Menu_Victory& victory = The<Menu_Victory>();
  EXPECT_TRUE(victory.Menu->activeSelf());
  EXPECT_FALSE(victory.Next) << "no next level after the tutorial";
  EXPECT_EQ(runtime->FindObject("NextButton"), nullptr);
  EXPECT_FLOAT_EQ(victory.Menu->GetComponent<rt::RectTransform>()->anchoredPosition.x,
                  -victory.Restart->GetComponent<rt::RectTransform>()->anchoredPosition.x)
      << "home and replay in the middle of the panel";

  Tap("MenuButton");
  ASSERT_TRUE(RunUntilScene(content::MenuScene::kName));
  EXPECT_EQ(store.GetInt("Coins", 200), 300);
  EXPECT_EQ(store.GetInt("LevelReached", 0), 2);
  EXPECT_FALSE(store.HasKey("LevelStars1"));
  EXPECT_FALSE(store.HasKey("DontShowAgain")) << "the player's own hints still come in the levels";
  EXPECT_EQ(GlobalValue::Run().levelPlaying, 3);
  EXPECT_EQ(&rt::Store::Current(), &store);
}

}  // namespace
