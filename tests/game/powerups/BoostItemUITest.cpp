/*
 * Starts the double, poison and freeze arrow boosts and follows them to their end, checking the
 * effect, the stock, the buttons, the timers, the sounds and the trace. A start pays one item from
 * the stock in GlobalValue and locks the button; when the time runs out the effect goes back and
 * the button opens again if stock is left. Double arrow runs 25 s beside either effect, while
 * poison and freeze run 30 s and shut each other out. A pause and the level's end both refuse new
 * starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/GlobalValue.h"
#include "game/powerups/PowersFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

using State = GameManager::GameState;

class BoostItemUITest : public testing_support::PowersFixture {
 protected:
  void SetUp() override {
    BuildPowers();
    PlayPastTheStartPanel();
  }
};

TEST_F(BoostItemUITest, ThreeDoubleArrowBoostsEmptyTheStockAndLockTheButtonAlsoAfterARestart) {
  EXPECT_EQ(da.remain->text, "x3") << "a new player's stock";
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(da.button->interactable) << i;
    boosts->ActiveDoubleArror();
    EXPECT_EQ(boosts->currentNumberOfArrows, NumberArrow::Double);
    EXPECT_FALSE(da.button->interactable) << "a running boost cannot start again";
    boosts->ActiveDoubleArror();
    // The stock is 3 at first, so pass i leaves 2 - i: 2, 1, then 0.
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 2 - i) << "a second press while it runs pays nothing";
    Seconds(25.1f);
    EXPECT_EQ(boosts->currentNumberOfArrows, NumberArrow::Single);
  }
  EXPECT_EQ(da.remain->text, "x0");
  EXPECT_FALSE(da.button->interactable);
  boosts->ActiveDoubleArror();
  EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 0) << "the stock never goes below 0";
  EXPECT_FALSE(boosts->isDoubleArrowRunning());

  // A restart builds the panel afresh from the saved stock.
  runtime->Destroy(*powers);
  Frames(1);
  // Building again points boosts, da, pa and fa at new objects; the stock is held in GlobalValue,
  // which outlives the panel.
  BuildPowers();
  PlayPastTheStartPanel();
  EXPECT_EQ(da.remain->text, "x0");
  EXPECT_FALSE(da.button->interactable);
  EXPECT_EQ(pa.remain->text, "x3");
  EXPECT_TRUE(pa.button->interactable);
}

TEST_F(BoostItemUITest, PoisonAndFreezeLockEachOtherAndAreUnlockedEachByItsOwnStock) {
  // Poison first, then freeze; each row starts one and then tries the other.
  for (const WEAPON_EFFECT effect : {WEAPON_EFFECT::POISON, WEAPON_EFFECT::FREEZE}) {
    SCOPED_TRACE(static_cast<int>(effect));
    const bool poison = effect == WEAPON_EFFECT::POISON;
    // Both stocks are set afresh on each pass, as the first one uses up the poison. One of the two
    // items is then paid, so the sum below is 1.
    GlobalValue::ItemPoison(1);
    GlobalValue::ItemFreeze(1);
    poison ? boosts->ActivePoisonArrow() : boosts->ActiveFrezzeArrow();
    EXPECT_EQ(boosts->currentEffect, effect);
    EXPECT_FALSE(pa.button->interactable);
    EXPECT_FALSE(fa.button->interactable);
    EXPECT_TRUE(da.button->interactable) << "double arrow runs beside either";
    poison ? boosts->ActiveFrezzeArrow() : boosts->ActivePoisonArrow();
    EXPECT_EQ(boosts->currentEffect, effect);
    EXPECT_EQ(GlobalValue::ItemPoison() + GlobalValue::ItemFreeze(), 1) << "the locked one is not paid";
    Seconds(30.1f);
    EXPECT_EQ(boosts->currentEffect, WEAPON_EFFECT::NONE);
    // The used item is empty now; the other one still has its stock.
    EXPECT_EQ(pa.button->interactable, GlobalValue::ItemPoison() > 0);
    EXPECT_EQ(fa.button->interactable, GlobalValue::ItemFreeze() > 0);
    EXPECT_NE(pa.button->interactable, fa.button->interactable);
  }
}

TEST_F(BoostItemUITest, DoubleArrowWithPoisonArmsTwoPoisonedArrowsAndTheTimersShowWholeSecondsLeft) {
  boosts->ActiveDoubleArror();
  Seconds(5.0f);
  boosts->ActivePoisonArrow();
  EXPECT_EQ(boosts->currentNumberOfArrows, NumberArrow::Double);
  EXPECT_EQ(boosts->currentEffect, WEAPON_EFFECT::POISON);
  // The timers are read after one more frame and drop the fraction: 30 s less a frame shows 29,
  // and 25 s less 5 and a frame shows 19.
  Frames(1);
  EXPECT_TRUE(boosts->activeIcons->activeSelf());
  EXPECT_EQ(pa.timer->text, "29") << "one below the length right after the start";
  EXPECT_EQ(da.timer->text, "19");
  Seconds(20.1f);
  EXPECT_EQ(boosts->currentNumberOfArrows, NumberArrow::Single);
  EXPECT_EQ(boosts->currentEffect, WEAPON_EFFECT::POISON);
  EXPECT_EQ(da.timer->text, "0");
  EXPECT_FALSE(da.icon->activeSelf());
  // Poison has now run for 30.1 s, so no boost is left and the shared icons go off.
  Seconds(10.0f);
  EXPECT_FALSE(boosts->activeIcons->activeSelf());
}

TEST_F(BoostItemUITest, APauseInTheMiddleOfABoostKeepsItsTimeAndItStillEndsOnTime) {
  boosts->ActiveFrezzeArrow();
  Seconds(10.0f);
  const std::string shown = fa.timer->text;
  menu->Pause();
  EXPECT_FALSE(menu->UI->activeSelf()) << "the HUD with the boost's widgets is off while paused";
  // The pause lasts longer than the 20 s still to run, so a boost that went on counting would be
  // over. After resuming, 10 + 19.8 s is just short of 30, and 0.3 s more is past it.
  Seconds(40.0f);
  EXPECT_EQ(fa.timer->text, shown);
  EXPECT_TRUE(boosts->isFrezzeArrowRunning());
  menu->Pause();
  Seconds(19.8f);
  EXPECT_TRUE(boosts->isFrezzeArrowRunning());
  EXPECT_EQ(boosts->currentEffect, WEAPON_EFFECT::FREEZE);
  Seconds(0.3f);
  EXPECT_FALSE(boosts->isFrezzeArrowRunning());
  EXPECT_EQ(boosts->currentEffect, WEAPON_EFFECT::NONE);
  EXPECT_TRUE(fa.button->interactable);
}

TEST_F(BoostItemUITest, NothingStartsWhilePausedOrOnceTheLevelIsOver) {
  menu->Pause();
  boosts->ActiveDoubleArror();
  boosts->ActivePoisonArrow();
  EXPECT_FALSE(boosts->isDoubleArrowRunning());
  EXPECT_FALSE(boosts->isPoisonArrowRunning());
  // Play is resumed first so that the refusal below comes from the level's end. All nine items,
  // three of each kind, must still be there.
  menu->Pause();
  game->GameOver();
  boosts->ActiveFrezzeArrow();
  EXPECT_FALSE(boosts->isFrezzeArrowRunning());
  EXPECT_EQ(GlobalValue::ItemDoubleArrow() + GlobalValue::ItemPoison() + GlobalValue::ItemFreeze(), 9);
}

TEST_F(BoostItemUITest, ThePanelClosesThreeSecondsAfterItWasOpenedOrTheLastBoostStarted) {
  boosts->BoostItem();
  EXPECT_TRUE(boosts->boostItemAnim->GetBool("show"));
  EXPECT_TRUE(boosts->boostButtonAnim->GetBool("on"));
  Seconds(2.0f);
  boosts->ActiveDoubleArror();
  // That is 4.9 s after opening but 2.9 s after the boost; without the boost the panel would have
  // closed at 3 s.
  Seconds(2.9f);
  EXPECT_TRUE(boosts->boostItemAnim->GetBool("show")) << "the start moved the close";
  Seconds(0.2f);
  EXPECT_FALSE(boosts->boostItemAnim->GetBool("show"));
  EXPECT_FALSE(boosts->boostButtonAnim->GetBool("on"));
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"open", "boost", "hide"}));

  // A second press closes an open panel at once.
  boosts->BoostItem();
  boosts->BoostItem();
  EXPECT_FALSE(boosts->boostItemAnim->GetBool("show"));
}

TEST_F(BoostItemUITest, TheTraceTellsEachStartAndEndWithTheStockAndEachSpeedChange) {
  OpenTrace();
  boosts->ActivePoisonArrow();
  speed->ChangeSpeed();
  Seconds(30.1f);
  speed->ChangeSpeed();
  // The stock reads 2 in both boost events because the item is paid at the start and the end takes
  // nothing.
  EXPECT_EQ(TracedEvents({"boost", "speed"}),
            (std::vector<std::string>{R"("ev":"boost","kind":"poison_arrow","on":true,"stock":2})",
                                      R"("ev":"speed","from":1,"to":2})",
                                      R"("ev":"boost","kind":"poison_arrow","on":false,"stock":2})",
                                      R"("ev":"speed","from":2,"to":1})"}));
}

}  // namespace
