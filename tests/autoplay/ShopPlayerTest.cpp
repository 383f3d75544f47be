#include "autoplay/ShopPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "content/Economy.h"
#include "content/MenuScene.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/ShopCharacterUpgrade.h"
#include "game/ui/menus/ShopItemReward.h"

namespace {

// Prices of the shop the cases play in: the wall at 300, and each archer type's steps.
const std::map<std::string, std::vector<int>> kSteps = {
    {"Archer", {100, 400}}, {"PoisonArcher", {250}}, {"FreezeArcher", {250}}, {"DoubleArcher", {500}}};

struct Visit {
  const char* name;
  int coins;
  std::vector<std::string> archers;
  // What it bought, in order ("Archer step at 100"), and the coins it kept.
  std::vector<std::string> bought;
  int coinsLeft;
};

void PrintTo(const Visit& visit, std::ostream* os) { *os << visit.name; }

// From the home menu, through the shop's own buttons: the cheapest useful upgrade again and
// again, the earlier card first at one price, until the cheapest left costs more than the
// coins; steps of types it does not play with are no use to it, and boost packs are never
// bought.
class ShopPlayerTest : public testing_support::MenusFixture, public ::testing::WithParamInterface<Visit> {
 protected:
  void SetUp() override {
    content::Economy economy = content::Economy::Current();
    economy.wallPrice = 300;
    ASSERT_GE(economy.wallMaxUpgrade(), 3);
    for (content::Economy::ArcherType& type : economy.archers) {
      type.steps.clear();
      if (auto prices = kSteps.find(type.ID); prices != kSteps.end())
        for (int price : prices->second) type.steps.push_back({price, 5, 1});
    }
    for (const auto& [id, prices] : kSteps) ASSERT_NE(economy.FindArcher(id), nullptr) << id;
    content::Economy::SetCurrent(economy);
    GlobalValue::SavedCoins(GetParam().coins);
  }

  int StepsBought(const std::string& id) {
    for (ShopCharacterUpgrade* card : runtime->FindObjectsOfType<ShopCharacterUpgrade>(true))
      if (card->characterID && card->characterID->ID == id) {
        const int next = card->characterID->CurrentUpgrade();
        return next < 0 ? static_cast<int>(card->characterID->UpgradeSteps.size()) : next;
      }
    ADD_FAILURE() << "no card of " << id;
    return -1;
  }
};

TEST_P(ShopPlayerTest, BuysTheCheapestUsefulUpgradeUntilNoneIsAffordable) {
  const Visit& visit = GetParam();
  autoplay::ShopPlayer shopper(visit.archers);
  runtime->SetInputSource(&shopper);
  const int packs = GlobalValue::ItemDoubleArrow() + GlobalValue::ItemPoison() + GlobalValue::ItemFreeze();
  Enter(content::MenuScene::kName);
  for (int frame = 0; frame < 600 && !shopper.done(); ++frame) Frames(1);
  ASSERT_TRUE(shopper.done());
  EXPECT_TRUE(shopper.reachedShop());

  std::vector<std::string> bought;
  for (const std::string& press : shopper.presses())
    if (const size_t at = press.find(": buy "); at != std::string::npos) bought.push_back(press.substr(at + 6));
  EXPECT_EQ(bought, visit.bought);
  EXPECT_EQ(shopper.bought(), static_cast<int>(visit.bought.size()));
  EXPECT_EQ(GlobalValue::SavedCoins(), visit.coinsLeft);

  // What the presses bought is in the save, the same as the log says.
  std::map<std::string, int> steps;
  int walls = 0;
  for (const std::string& b : bought) {
    if (b.rfind("wall", 0) == 0) ++walls;
    for (const auto& [id, prices] : kSteps)
      if (b.rfind(id + " step", 0) == 0) ++steps[id];
  }
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), walls);
  for (const auto& [id, prices] : kSteps) EXPECT_EQ(StepsBought(id), steps[id]) << id;
  EXPECT_EQ(GlobalValue::ItemDoubleArrow() + GlobalValue::ItemPoison() + GlobalValue::ItemFreeze(), packs);
}

INSTANTIATE_TEST_SUITE_P(
    Visits, ShopPlayerTest,
    ::testing::Values(
        Visit{"EveryType", 1000, {},
              {"Archer step at 100", "PoisonArcher step at 250", "FreezeArcher step at 250", "wall at 300"}, 100},
        Visit{"ThePlainArcherOnly", 1000, {"Archer"}, {"Archer step at 100", "wall at 300", "wall at 300", "wall at 300"}, 0},
        Visit{"TwoTypes", 800, {"DoubleArcher", "FreezeArcher"}, {"FreezeArcher step at 250", "wall at 300"}, 250},
        Visit{"TooFewForAnything", 99, {}, {}, 99}),
    [](const ::testing::TestParamInfo<Visit>& info) { return std::string(info.param.name); });

}  // namespace
