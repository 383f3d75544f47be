/*
 * Plays the zone spells in a running level through button presses and taps, and checks the choice
 * of a slot, the cast, the cooldown and the effect on enemies. Pressing a button opens the choice
 * and shows the slots; a tap on a slot ends the choice, starts the zone there and begins the
 * cooldown. A press has no effect until the buttons' opening wait is over, so most of the work
 * starts after PastTheButtonsWait. Tests let frames pass between an action and a check of the
 * button locks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/powerups/ZoneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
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

// At 60 frames a second the checks fall about 0.5, 1.5 and 2.2 s into play: one in each second of
// the wait and one past its end.
TEST_F(AffectZoneTest, TheButtonsWaitAtTheStartOfTheLevelShowingTheSecondsLeft) {
  // Play has just begun: the buttons show "1" in their first second, nothing in the second.
  Frames(30);
  AffectZoneButton& frost = ButtonOf(AffectZoneType::Frozen);
  EXPECT_EQ(frost.timerTxt->text, "1");
  EXPECT_FALSE(frost.canUse);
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
  Frames(1);
  for (AffectZoneButton* b : buttons) EXPECT_FALSE(b->canUse) << "every spell is locked while choosing";

  // Sounds heard so far are dropped so that the list below holds the cast alone.
  Heard().Clear();
  TapWorld(kSlotX[1], 0.2f);
  // The tap closes the choice and hides the two slots not taken; the chosen one stays up until its
  // zone ends.
  EXPECT_FALSE(zones->isChecking);
  EXPECT_FALSE(SlotShown(0));
  EXPECT_FALSE(SlotShown(2));
  Frames(3);
  EXPECT_FALSE(zones->isAffectZoneWorking) << "the empty pass stops the zone at once";
  EXPECT_FALSE(SlotShown(1));
  EXPECT_EQ(OneShots(), std::vector<std::string>{"frost"}) << "the empty zone still shows and sounds the spell";
  EXPECT_NEAR(frost.coolDownCounter, frost.coolDown, 0.1f) << "and the cooldown is spent";
}

// While a spell waits for its zone, its button stays bright with its mark and the other two
// are locked. The pick is taken back by a tap outside the slots or on the button again, the
// cooldown unspent; a drag to look along the field keeps it.
TEST_F(AffectZoneTest, APickIsMarkedAndTakenBackByATapOutsideTheSlotsOrOnItsButton) {
  PastTheButtonsWait();
  for (AffectZoneButton* b : buttons) b->pickedMark = &Child(b->gameObject(), "Mark");
  AffectZoneButton& frost = ButtonOf(AffectZoneType::Frozen);
  const auto chosen = [](const AffectZoneButton& b) {
    return b.pickedMark->activeSelf() && b.canvasGroup->interactable;
  };
  // An assertion inside a lambda ends the lambda, not the test. The comparison holds when frost is
  // marked and open and the other two are not.
  const auto pick = [&] {
    frost.OnBtnClick();
    Frames(1);
    ASSERT_TRUE(zones->isChecking);
    for (AffectZoneButton* b : buttons) EXPECT_EQ(chosen(*b), b == &frost);
  };
  const auto takenBack = [&](const char* how) {
    EXPECT_FALSE(zones->isChecking) << how;
    EXPECT_FALSE(SlotShown(0) || SlotShown(1) || SlotShown(2)) << how;
    Frames(1);
    for (AffectZoneButton* b : buttons) EXPECT_TRUE(b->canUse && !b->pickedMark->activeSelf()) << how;
    EXPECT_LE(frost.coolDownCounter, 0.0f) << how;
  };

  pick();
  const rt::Vector3 ground = rt::Camera::main()->WorldToScreenPoint({-1.5f, -2.5f, 0.0f});
  // Press, move and release each get a frame of their own, so the input is seen as a drag of 200
  // pixels. The tap further down hits the same ground without moving and does take the pick back.
  input.PointerDown({ground.x, ground.y});
  Frames(1);
  input.PointerMove({ground.x - 200.0f, ground.y});
  Frames(1);
  input.PointerUp({ground.x - 200.0f, ground.y});
  Frames(2);
  EXPECT_TRUE(zones->isChecking) << "a drag outside the slots keeps the pick";
  TapWorld(-1.5f, -2.5f);  // ground between the slots
  takenBack("a tap outside the slots");

  pick();
  frost.ownBtn->OnPointerClick();
  Frames(1);
  takenBack("the button pressed again");

  pick();
  TapWorld(kSlotX[0], 0.0f);
  EXPECT_TRUE(zones->isAffectZoneWorking) << "a slot still takes the cast";
}

TEST_F(AffectZoneTest, TheCooldownRunsFromTheCastNotFromThePress) {
  PastTheButtonsWait();
  AffectZoneButton& poison = ButtonOf(AffectZoneType::Poison);
  poison.OnBtnClick();
  // Longer than the whole cooldown of about 6 s, so one counted from the press would already be
  // over at the cast.
  Seconds(10.0f);  // a long choice: no cooldown passes meanwhile
  TapWorld(kSlotX[2], 0.0f);
  EXPECT_NEAR(poison.coolDownCounter, poison.coolDown, 0.05f);
  Seconds(5.8f);
  EXPECT_FALSE(poison.canUse);
  Seconds(0.3f);
  EXPECT_TRUE(poison.canUse);
}

TEST_F(AffectZoneTest, LightningOverTwentyEnemiesEndsOnTimeBeforeReachingThemAll) {
  PastTheButtonsWait();
  std::vector<Enemy*> enemies;
  for (int i = 0; i < 20; ++i) enemies.push_back(&MakeEnemy(kSlotX[0] - 1.2f + 0.12f * static_cast<float>(i)));
  Frames(2);
  ButtonOf(AffectZoneType::Lighting).OnBtnClick();
  TapWorld(kSlotX[0], 0.0f);
  const float castAt = rt::Time::time();
  while (rt::Time::time() - castAt < 2.95f) Frames(1);
  EXPECT_TRUE(zones->isAffectZoneWorking);
  Frames(5);
  EXPECT_FALSE(zones->isAffectZoneWorking) << "the zone's lifetime ends it mid-walk";
  EXPECT_FALSE(SlotShown(0));
  int struck = 0;
  // A strike shows as lost health. Some enemies must be left unhurt, or the zone could have ended
  // for want of targets and not of time.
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
  // The effect is ended by hand before the enemy is moved out, so that finding it poisoned later
  // could only mean a new dose.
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
  // The cover has to go, or it could take the next tap too and the pause would not be what is
  // tested.
  cover.SetActive(false);

  menu->Pause();
  TapWorld(kSlotX[1], 0.0f);
  EXPECT_TRUE(zones->isChecking) << "nothing is cast while paused";
  // The same call resumes play, so what follows depends on the level's end and not on the pause.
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
  // One event is expected, for the cast and none for the press; its kind reads lightning although
  // the enumerator is Lighting.
  EXPECT_EQ(TracedEvents({"zone_cast"}),
            (std::vector<std::string>{R"("ev":"zone_cast","kind":"lightning","x":5,"y":0,"cooldown":6})"}));
}

}  // namespace
