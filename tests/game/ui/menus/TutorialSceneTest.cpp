/*
 * Plays the tutorial scene from its first lesson to the victory panel and back to the menu, using
 * taps and drags at screen positions. For each lesson that waits, the test checks the slowed game
 * and the single visible pointer, does what is asked and expects normal speed again. The tutorial
 * runs on a practice save of its own, so values written to the player's store beforehand must be
 * found unchanged at the end. A second test ends the level while a lesson is still waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/MenuScene.h"
#include "content/TutorialScene.h"
#include "game/ads/AdsManager.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/Menu_Victory.h"
#include "game/ui/menus/TutorialFixture.h"
#include "game/ui/menus/TutorialGuide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {

// The tutorial played as a new player plays it, through the interface's own routing.
class TutorialSceneTest : public testing_support::TutorialFixture {
 protected:
  // The lesson on the screen waits, the game slowed, with its own pointer alone.
  void ExpectWaiting(int index) {
    SCOPED_TRACE("lesson " + std::to_string(index + 1));
    TutorialGuide& guide = Guide();
    EXPECT_TRUE(guide.waiting());
    EXPECT_TRUE(guide.Panel->activeSelf());
    EXPECT_FALSE(guide.nextButton->activeSelf()) << "it goes on by what the player does, not by a button";
    EXPECT_LT(rt::Time::timeScale(), 1.0f) << "the game is slowed while it waits";
    EXPECT_GT(rt::Time::timeScale(), 0.0f);
    // Goes over all the lessons, so a pointer left behind by an earlier one fails here as well as
    // a missing one.
    for (size_t k = 0; k < guide.lessons.size(); ++k)
      EXPECT_EQ(guide.lessons[k].pointer->activeSelf(), static_cast<int>(k) == index);
    // A lesson without a widget skips this check; the wall lesson's pointer is compared with the
    // slot's place in the world by the test itself. For a widget, the pointer must be within 2
    // pixels of the middle of its top edge.
    if (const rt::RectTransform* control = guide.lessons[static_cast<size_t>(index)].pointAtWidget.Get()) {
      const rt::Rect edge = control->screenRect();
      const rt::Vector2 at = guide.lessons[static_cast<size_t>(index)].pointer->GetComponent<rt::RectTransform>()->screenPosition();
      EXPECT_LT((at - rt::Vector2{edge.center().x, edge.yMax()}).Magnitude(), 2.0f) << "on its control";
    }
    // A second without input shows that no timer moves the lesson on.
    Seconds(1.0f);
    EXPECT_EQ(guide.current, index) << "nothing done, nothing goes on";
  }
  // The waiting state has to be checked before the lesson is done, since doing it ends that state.
  // A lesson that does not appear leaves this helper early, so no input is sent to the wrong one.
  void PlayLesson(int index) {
    ASSERT_TRUE(RunUntilLesson(index)) << "lesson " << index + 1;
    ExpectWaiting(index);
    DoLesson(index);
    EXPECT_GT(Guide().current, index) << "lesson " << index + 1 << " is done";
    EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "back to speed";
  }
};

TEST_F(TutorialSceneTest, EachLessonWaitsForThePlayerAndNothingOfItStaysAfterIt) {
  // These three values differ from what a new player would have (200 coins, level 1), so the
  // checks after entering can tell the practice save from the real one, and the checks at the end
  // can tell that the real one came back.
  GlobalValue::SavedCoins(300);
  GlobalValue::LevelPass(2);
  GlobalValue::Run().levelPlaying = 3;
  Enter(content::TutorialScene::kName);
  EXPECT_EQ(GlobalValue::SavedCoins(), 200) << "the tutorial plays on a new player's save";
  EXPECT_EQ(GlobalValue::Run().levelPlaying, 1);
  // Taken after the scene has started, so that only what the level's end adds would show in the
  // comparison below.
  const int adsCounted = AdsManager::Instance->counter_gameOver;
  TutorialGuide& guide = Guide();
  ASSERT_EQ(guide.lessons.size(), 5u);
  EXPECT_EQ(runtime->FindObject("FirstShotHint"), nullptr) << "the lessons take the first-shot hint's place";

  // 1: an archer on the wall, by a tap on the slot the pointer shows.
  ASSERT_TRUE(RunUntilLesson(kWall, 3.0f));
  for (const char* coins : {"CoinPlate", "CoinIcon", "CoinText"})
    EXPECT_EQ(runtime->FindObject(coins), nullptr) << coins << ": the practice purse is not shown";
  EXPECT_EQ(runtime->FindObject("SwipeHint"), nullptr) << "the level's own hints keep away from the lessons";
  AddAndUpgradePlayer& slot = The<AddAndUpgradePlayer>();
  // Read while the lesson is still up: once the tap has filled the slot the pointer moves on or
  // disappears.
  const rt::Vector2 pointed = guide.lessons[kWall].pointer->GetComponent<rt::RectTransform>()->screenPosition();
  EXPECT_LT((pointed - OnScreen(slot.addIcon->transform().position())).Magnitude(), 2.0f) << "on the wall's +";
  PlayLesson(kWall);
  EXPECT_EQ(slot.currentPlayer, 0);
  // 2: a boost, once the enemies are in sight; 3: a spell on the zone where they are; 4: a
  // drag along the field.
  ASSERT_TRUE(guide.lessons[kBoost].pointAtWidget && guide.lessons[kSpell].pointAtWidget);
  for (int lesson : {kBoost, kSpell, kDrag}) PlayLesson(lesson);

  // 5: a lesson to read, closed with its button; then the lessons are over.
  ASSERT_TRUE(RunUntilLesson(kRead));
  ASSERT_TRUE(guide.lessons[kRead].pointAtWidget) << "it points at the experience";
  EXPECT_TRUE(guide.nextButton->activeSelf());
  EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "reading does not slow the game";
  DoLesson(kRead);
  EXPECT_TRUE(guide.over());
  EXPECT_FALSE(guide.Panel->activeSelf());
  for (const auto& lesson : guide.lessons) EXPECT_FALSE(lesson.pointer->activeSelf());

  ASSERT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
  // The win is called directly instead of fought for; the assertion before it makes sure the level
  // was still running.
  GameManager::Instance->Victory();
  Seconds(5.0f);
  Menu_Victory& victory = The<Menu_Victory>();
  EXPECT_TRUE(victory.Menu->activeSelf());
  EXPECT_FALSE(victory.Next) << "no next level after the tutorial";
  EXPECT_EQ(runtime->FindObject("NextButton"), nullptr);
  // Opposite x positions put the pair's middle at 0: buttons at -60 and 60, for instance, are
  // centred.
  EXPECT_FLOAT_EQ(victory.Menu->GetComponent<rt::RectTransform>()->anchoredPosition.x,
                  -victory.Restart->GetComponent<rt::RectTransform>()->anchoredPosition.x)
      << "home and replay in the middle of the panel";
  for (const char* coins : {"CoinsEarnedPlate", "CoinsEarnedText"})
    EXPECT_EQ(runtime->FindObject(coins), nullptr) << coins << ": no practice coins on the victory panel";
  EXPECT_EQ(AdsManager::Instance->counter_gameOver, adsCounted) << "a practice level brings no advert";
  EXPECT_FALSE(AdsManager::Instance->isInterstitialWaiting());

  Tap("MenuButton");
  ASSERT_TRUE(RunUntilScene(content::MenuScene::kName));
  // Read from the fixture's own store, with fallbacks that differ from the expected values: a lost
  // key would give 200 or 0 instead of 300 or 2.
  EXPECT_EQ(store.GetInt("Coins", 200), 300);
  EXPECT_EQ(store.GetInt("LevelReached", 0), 2);
  EXPECT_FALSE(store.HasKey("LevelStars1"));
  EXPECT_FALSE(store.HasKey("DontShowAgain")) << "the player's own hints still come in the levels";
  EXPECT_EQ(GlobalValue::Run().levelPlaying, 3);
  // Compares addresses: the player's store itself must be current again, not another one with
  // equal contents.
  EXPECT_EQ(&rt::Store::Current(), &store);
}

TEST_F(TutorialSceneTest, ALevelEndTakesAWaitingLessonFromTheScreenAndGivesBackTheSpeed) {
  // The second pass enters the scene again after a finished level, so it also shows that the
  // lessons start over and are not still marked as done.
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Enter(content::TutorialScene::kName);
    ASSERT_TRUE(RunUntilLesson(kWall, 3.0f));
    // Without a lesson waiting, the speed would be normal anyway and the last check would prove
    // nothing.
    ASSERT_TRUE(Guide().waiting());
    if (won) GameManager::Instance->Victory();
    else GameManager::Instance->GameOver();
    Frames(2);
    EXPECT_TRUE(Guide().over());
    EXPECT_FALSE(Guide().Panel->activeSelf());
    for (const auto& lesson : Guide().lessons) EXPECT_FALSE(lesson.pointer->activeSelf());
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  }
}

}  // namespace
