/*
 * Drives the spell zones through a whole play session: buttons wait, a press opens the choice of a
 * slot, a tap on a slot casts, and the zone then works until it ends by itself. Each test starts
 * in running play, passes the buttons' first wait and then alternates presses or taps with counted
 * frames. Results are read from the buttons, the slots' visibility and the manager's two flags,
 * one for choosing and one for a zone at work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/powerups/ZoneFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {

class AffectZoneTest : public testing_support::ZoneFixture {
 protected:
  void SetUp() override {
    BuildZones();
    PlayPastTheStartPanel();
  }
  // The buttons start with the HUD, when play begins, and then wait 2 s.
  void PastTheButtonsWait() { Seconds(2.1f); }
  bool SlotShown(int i) const { return slots[static_cast<size_t>(i)]->gameObject().activeSelf(); }
};

// At 60 frames a second the three checks fall at 0.5 s, 1.5 s and about 2.17 s of the 2 s wait.
TEST_F(AffectZoneTest, TheButtonsWaitAtTheStartOfTheLevelShowingTheSecondsLeft) {
  // Play has just begun: the buttons show "1" in their first second, nothing in the second.
  Frames(30);
  AffectZoneButton& frost = ButtonOf(AffectZoneType::Frozen);
  EXPECT_EQ(frost.timerTxt->text, "1");
  EXPECT_FALSE(frost.canUse);
  // A press during the wait must not open the choice.
  frost.OnBtnClick();
  EXPECT_FALSE(zones->isChecking);
  Frames(60);
  EXPECT_EQ(frost.timerTxt->text, "");
  Frames(40);
  EXPECT_TRUE(frost.canUse);
}

TEST_F(AffectZoneTest, FrostOnEmptyGroundCastsThroughTheGroundAndEndsAfterOneStepAndAFrame) {
  PastTheButtonsWait();
  AffectZoneButton& frost = ButtonOf(AffectZoneType::Frozen);
  ASSERT_TRUE(frost.canUse);
  frost.OnBtnClick();
  EXPECT_TRUE(zones->isChecking);
  EXPECT_TRUE(SlotShown(0) && SlotShown(1) && SlotShown(2));
  // The slots already show after the press, but the locks are checked only once a frame has run.
  Frames(1);
  for (AffectZoneButton* b : buttons) EXPECT_FALSE(b->canUse) << "every spell is locked while choosing";

  TapWorld(-1.5f, -2.5f);  // ground between the slots
  EXPECT_TRUE(zones->isChecking) << "a tap that meets no slot changes nothing";
  TapWorld(kSlotX[1], 0.2f);
  EXPECT_FALSE(zones->isChecking);
  // Only the two slots not chosen hide at once; the chosen one stays until its zone stops.
  EXPECT_FALSE(SlotShown(0));
  EXPECT_FALSE(SlotShown(2));
  Frames(3);
  EXPECT_FALSE(zones->isAffectZoneWorking) << "the empty pass stops the zone at once";
  EXPECT_FALSE(SlotShown(1));
}

TEST_F(AffectZoneTest, TheCooldownRunsFromTheCastNotFromThePress) {
  PastTheButtonsWait();
  AffectZoneButton& poison = ButtonOf(AffectZoneType::Poison);
  poison.OnBtnClick();
  Seconds(10.0f);  // a long choice: no cooldown passes meanwhile
  TapWorld(kSlotX[2], 0.0f);
  EXPECT_NEAR(poison.coolDownCounter, poison.coolDown, 0.05f);
  // The two waits add up to 6.1 s, so they bracket a cooldown of about 6 s counted from the tap.
  Seconds(5.8f);
  EXPECT_FALSE(poison.canUse);
  Seconds(0.3f);
  EXPECT_TRUE(poison.canUse);
}

TEST_F(AffectZoneTest, LightningOverTwentyEnemiesEndsOnTimeBeforeReachingThemAll) {
  PastTheButtonsWait();
  std::vector<Enemy*> enemies;
  // The row spans from 1.2 left of the slot's centre to 1.08 right of it (19 steps of 0.12).
  for (int i = 0; i < 20; ++i) enemies.push_back(&MakeEnemy(kSlotX[0] - 1.2f + 0.12f * static_cast<float>(i)));
  Frames(2);
  ButtonOf(AffectZoneType::Lighting).OnBtnClick();
  TapWorld(kSlotX[0], 0.0f);
  const float castAt = rt::Time::time();
  while (rt::Time::time() - castAt < 2.95f) Frames(1);
  EXPECT_TRUE(zones->isAffectZoneWorking);
  // Five frames carry the clock from just past 2.95 s to beyond 3 s, where the zone must be gone.
  Frames(5);
  EXPECT_FALSE(zones->isAffectZoneWorking) << "the zone's lifetime ends it mid-walk";
  EXPECT_FALSE(SlotShown(0));
  int struck = 0;
  for (Enemy* e : enemies) struck += e->currentHealth < e->health ? 1 : 0;
  EXPECT_GT(struck, 10);
  EXPECT_LT(struck, 20);
}

TEST_F(AffectZoneTest, PoisonReachesEnemiesThatWalkInAndLeavesThoseThatWalkOut) {
  PastTheButtonsWait();
  Enemy& stays = MakeEnemy(kSlotX[1]);
  Enemy& leaves = MakeEnemy(kSlotX[1] + 0.5f);
  Frames(2);
  ButtonOf(AffectZoneType::Poison).OnBtnClick();
  TapWorld(kSlotX[1], 0.0f);
  Frames(2);
  EXPECT_EQ(stays.enemyEffect, ENEMYEFFECT::POISON);
  // The effect is cleared by hand before the move, so poison found later could only come from the
  // zone striking again.
  leaves.PoisonEnd();
  leaves.transform().SetPosition({12.0f, 0.0f, 0.0f});
  Enemy& comes = MakeEnemy(kSlotX[1] - 0.5f);
  Seconds(1.0f);
  EXPECT_EQ(comes.enemyEffect, ENEMYEFFECT::POISON);
  EXPECT_NE(leaves.enemyEffect, ENEMYEFFECT::POISON);
}

TEST_F(AffectZoneTest, ATapThroughTheInterfaceOrWhilePausedCastsNothingAndTheLevelsEndEndsTheChoice) {
  PastTheButtonsWait();
  ButtonOf(AffectZoneType::Frozen).OnBtnClick();
  rt::GameObject& cover = Child(menu->gameObject(), "Cover");
  cover.GetComponent<rt::RectTransform>()->FillParent();
  cover.AddComponent<rt::Image>();
  TapWorld(kSlotX[1], 0.0f);
  EXPECT_TRUE(zones->isChecking) << "the interface took the press";
  // With the cover still on, the next tap would be blocked by it and prove nothing about the
  // pause.
  cover.SetActive(false);

  menu->Pause();
  TapWorld(kSlotX[1], 0.0f);
  EXPECT_TRUE(zones->isChecking) << "nothing is cast while paused";
  // The same call pauses and resumes.
  menu->Pause();

  game->GameOver();
  EXPECT_FALSE(zones->isChecking);
  EXPECT_FALSE(SlotShown(0) || SlotShown(1) || SlotShown(2));
  TapWorld(kSlotX[1], 0.0f);
  EXPECT_FALSE(zones->isAffectZoneWorking);
}

TEST_F(AffectZoneTest, TheTraceTellsTheCastWithItsPlaceAndCooldown) {
  PastTheButtonsWait();
  OpenTrace();
  ButtonOf(AffectZoneType::Lighting).OnBtnClick();
  TapWorld(kSlotX[2], 0.0f);
  // The trace spells the kind "lightning", while the enum value is Lighting.
  EXPECT_EQ(TracedEvents({"zone_cast"}),
            (std::vector<std::string>{R"("ev":"zone_cast","kind":"lightning","x":5,"y":0,"cooldown":6})"}));
}

}  // namespace
