/*
 * Covers the two ways in which experience buys archers: a slot that touches fill and then upgrade
 * step by step, and a buy button that shows points and places an archer at the one tapped. Both
 * draw on the same currentExp, and both test the price when the archer is placed, not when the
 * marker or the points appear. Each test sets the scene up with BuildPlacement and then starts it
 * through Play with a sum of experience. Presses go in mostly as taps in the world, and results
 * are read from the slot, the button, the experience and the trace.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/archers/PlacementFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace {

class ArcherPlacementTest : public testing_support::PlacementFixture {};

// The first three fields set the slot up and the rest are expected. An active index of -1 stands
// for an empty slot.
struct BeginCase {
  int beginPlayer;
  int archers;
  int exp;
  int active;
  bool addShown;
  bool upgradeShown;
};

class SlotStartTest : public testing_support::PlacementFixture, public testing::WithParamInterface<BeginCase> {};

TEST_P(SlotStartTest, TheSlotStartsWithItsBeginPlayerClampedToItsArchersAndShowsWhatATouchWouldBuy) {
  const BeginCase c = GetParam();
  BuildPlacement(c.beginPlayer, c.archers);
  Play(c.exp);
  // Just past the markers' 0.2 s refresh, so the icons reflect the starting experience.
  Seconds(0.25f);
  // A slot without archers logs one error and disables itself. A tap then costs nothing, and the
  // checks on icons below don't apply.
  if (c.archers == 0) {
    EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, "No player in Slot"), 1);
    EXPECT_FALSE(slot->enabled());
    TapWorld(kSlotX, 0.0f);
    EXPECT_EQ(game->currentExp, c.exp);
    return;
  }
  EXPECT_EQ(slot->currentPlayer, c.active);
  EXPECT_EQ(ActiveSlotArcher(), c.active);
  EXPECT_EQ(slot->addIcon->activeSelf(), c.addShown);
  EXPECT_EQ(slot->upgradeIcon->activeSelf(), c.upgradeShown);
}

// The pairs sit on either side of a price: 100 against 99 for the first archer, 400 against 399
// for the fourth. A begin player of 9 with four archers becomes index 3, which has no successor,
// so neither icon shows even with 9999 experience.
INSTANTIATE_TEST_SUITE_P(Cases, SlotStartTest,
                         testing::Values(BeginCase{0, 4, 100, -1, true, false},   // empty, first affordable
                                         BeginCase{0, 4, 99, -1, false, false},   // empty, not affordable
                                         BeginCase{2, 4, 400, 2, false, true},    // the marker is for Players[3]
                                         BeginCase{2, 4, 399, 2, false, false},
                                         BeginCase{9, 4, 9999, 3, false, false},  // clamped to the last archer
                                         BeginCase{1, 0, 500, -1, false, false}));  // no archers: inert

TEST_F(ArcherPlacementTest, TouchesFillThenUpgradeTheSlotEachStepPaidOnceAtItsTypesPrice) {
  BuildPlacement();
  Play(1000);
  // The four archers cost 100, 200, 300 and 400, so 1000 is used up exactly by the last step.
  const int expected[] = {900, 700, 400, 0};
  for (int i = 0; i < 4; ++i) {
    TapWorld(kSlotX, 0.0f);
    EXPECT_EQ(ActiveSlotArcher(), i) << "one archer stands in the slot";
    EXPECT_EQ(game->currentExp, expected[i]);
  }
  TapWorld(kSlotX, 0.0f);
  EXPECT_EQ(game->currentExp, 0) << "the last archer has nothing after it";
  // Filling the empty slot sounds different from an upgrade, and the fifth tap, which buys
  // nothing, makes no sound.
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"add", "upgrade", "upgrade", "upgrade"}));
}

TEST_F(ArcherPlacementTest, ThePriceIsTestedWhenPaidSoADoubleTapOrAStaleMarkerNeverDrivesExperienceBelowZero) {
  BuildPlacement();
  // Exactly the first archer's price, so the second press finds 0 where the upgrade needs 200.
  Play(100);
  // Two presses in two frames in a row, well within the markers' 0.2 s refresh.
  const rt::Vector3 screen = rt::Camera::main()->WorldToScreenPoint({kSlotX, 0.0f, 0.0f});
  input.Click({screen.x, screen.y});
  Frames(2);
  input.Click({screen.x, screen.y});
  Frames(2);
  EXPECT_EQ(ActiveSlotArcher(), 0);
  EXPECT_EQ(game->currentExp, 0);

  // The upgrade marker shows; the experience goes elsewhere before the next refresh.
  game->currentExp = 200;
  Seconds(0.25f);
  ASSERT_TRUE(slot->upgradeIcon->activeSelf());
  // The marker still shows from when there were 200, the upgrade's price. The tap has to go by the
  // 150 there now.
  game->currentExp = 150;
  TapWorld(kSlotX, 0.0f);
  EXPECT_EQ(ActiveSlotArcher(), 0);
  EXPECT_EQ(game->currentExp, 150);
}

TEST_F(ArcherPlacementTest, ABuyShowsThePointsAndOneTapOverOverlappingPointsPlacesOneArcherForOnePayment) {
  BuildPlacement();
  Play(1000);
  EXPECT_EQ(buy->price, kTypePrice) << "the type's record sets the price";
  EXPECT_EQ(buy->priceTxt->text, "150");
  EXPECT_FALSE(PointsShown());
  buy->OnBtnClick();
  EXPECT_TRUE(PointsShown());
  EXPECT_EQ(game->currentExp, 1000) << "nothing is paid before the placement";

  // Two points lie under this tap, but only one archer is placed and 150 is paid once: 1000
  // becomes 850.
  TapWorld(kPointX + 0.1f, 0.0f);  // inside both points
  EXPECT_EQ(BoughtArchers(), 1);
  EXPECT_EQ(game->currentExp, 850);
  EXPECT_FALSE(PointsShown());
  EXPECT_EQ(buy->numberTxt->text, "1/2");
  TapWorld(kPointX, 0.0f);
  EXPECT_EQ(BoughtArchers(), 1) << "a touch on a hidden point does nothing";

  buy->OnBtnClick();
  EXPECT_FALSE(PointsShown()) << "the cooldown after a placement";
  // Just past the cooldown; the click before it showed no points.
  Seconds(3.1f);
  buy->OnBtnClick();
  TapWorld(kPointX, 0.0f);
  EXPECT_EQ(BoughtArchers(), 2);
  EXPECT_EQ(game->currentExp, 700);
  Seconds(3.1f);
  EXPECT_EQ(buy->numberTxt->text, "2/2");
  EXPECT_FALSE(buy->ownBtn->interactable) << "full";
  // Calling the handler directly goes around the disabled button, so this shows that the handler
  // refuses a full type by itself.
  buy->OnBtnClick();
  EXPECT_FALSE(PointsShown());
}

TEST_F(ArcherPlacementTest, APendingBuyThatIsNoLongerAffordableWhenPlacedIsDroppedUnpaid) {
  BuildPlacement();
  // Enough for the price of 150 at the click. After the slot takes 100, the remaining 100 no
  // longer covers it, and the pending buy ends with its points hidden.
  Play(200);
  buy->OnBtnClick();
  ASSERT_TRUE(PointsShown());
  TapWorld(kSlotX, 0.0f);  // the slot takes 100 of the 200 meanwhile
  ASSERT_EQ(game->currentExp, 100);
  TapWorld(kPointX, 0.0f);
  EXPECT_EQ(BoughtArchers(), 0);
  EXPECT_EQ(game->currentExp, 100);
  EXPECT_FALSE(PointsShown());
}

TEST_F(ArcherPlacementTest, TapsThroughTheInterfaceWhilePausedOrAfterTheLevelPlaceAndPayNothing) {
  BuildPlacement();
  Play(1000);
  buy->OnBtnClick();
  // A full-size image on the menu lies over the whole view, so the interface gets the press before
  // the world does.
  rt::GameObject& cover = Child(menu->gameObject(), "Cover");
  cover.GetComponent<rt::RectTransform>()->FillParent();
  cover.AddComponent<rt::Image>();
  TapWorld(kPointX, 0.0f);
  TapWorld(kSlotX, 0.0f);
  EXPECT_EQ(game->currentExp, 1000) << "the interface took both presses";
  cover.SetActive(false);

  menu->Pause();
  buy->OnBtnClick();
  TapWorld(kPointX, 0.0f);
  TapWorld(kSlotX, 0.0f);
  // The direct call skips the press handling, so the slot has to check for the pause itself.
  slot->TouchEvent();
  EXPECT_EQ(game->currentExp, 1000) << "nothing while paused";
  // Pause works as a switch: this second call lets the level run again.
  menu->Pause();

  game->Victory();
  EXPECT_FALSE(PointsShown()) << "the level's end drops the pending buy";
  // Calls the placement directly, since the points are already hidden and a tap could no longer
  // reach it.
  manager->SpawnCharacterFromPoint({kPointX, 0.0f, 0.0f});
  slot->TouchEvent();
  EXPECT_EQ(game->currentExp, 1000);
  EXPECT_EQ(BoughtArchers(), 0);
  EXPECT_EQ(slot->currentPlayer, -1);
}

TEST_F(ArcherPlacementTest, TheTraceTellsEachPlacementAndUpgradeWithItsPriceAndTheExperienceAround) {
  // The process id keeps test runs going on at the same time from writing to one file.
  const auto path = std::filesystem::path(::testing::TempDir()) / ("placement_" + std::to_string(::getpid()) + ".jsonl");
  ASSERT_TRUE(rt::Trace::Open(path.string()));
  BuildPlacement();
  Play(1000);
  TapWorld(kSlotX, 0.0f);
  TapWorld(kSlotX, 0.0f);
  buy->OnBtnClick();
  TapWorld(kPointX, 0.0f);
  rt::Trace::Close();
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.find("\"ev\":\"archer_") != std::string::npos) lines.push_back(line);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 3u);
  // Each step starts from what the last one left: 1000 - 100 = 900, 900 - 200 = 700, 700 - 150 =
  // 550. A placement through the button gives the button's name as its slot.
  const char* expected[][2] = {{"\"ev\":\"archer_add\",\"slot\":\"Slot\"", "\"price\":100,\"exp_before\":1000,\"exp_after\":900"},
                               {"\"ev\":\"archer_upgrade\",\"slot\":\"Slot\"", "\"price\":200,\"exp_before\":900,\"exp_after\":700"},
                               {"\"ev\":\"archer_add\",\"slot\":\"BuyButton\"", "\"price\":150,\"exp_before\":700,\"exp_after\":550"}};
  for (size_t i = 0; i < lines.size(); ++i) {
    // Two separate fragments are looked for, so fields between them in the line don't matter.
    EXPECT_NE(lines[i].find(expected[i][0]), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(expected[i][1]), std::string::npos) << lines[i];
  }
}

}  // namespace
