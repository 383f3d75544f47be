/*
 * Runs the shop's purchases against the saved values and checks what is paid, what is gained, what
 * the cards read, and that a refused purchase leaves the save as it was. A typical test sets the
 * coins, opens the shop from the menu scene, buys by a tap or by calling the card directly, then
 * compares GlobalValue with totals worked out from Economy::Current(). Two tests go on into the
 * playing scene to see the bought strength there, and one works out from the level data when the
 * first purchases become affordable. The last group buys in a forked process that is killed, then
 * reopens the save file in the parent to see what reached it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/ArcherTypes.h"
#include "content/Economy.h"
#include "content/MapBuilder.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/UiKit.h"
#include "game/ads/AdsManager.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/combat/GiveCoinWhenDie.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelWave.h"
#include "game/level/TheFortrest.h"
#include "game/ui/level/GameMode.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/NotEnoughCoins.h"
#include "game/ui/menus/ShopCharacterUpgrade.h"
#include "game/ui/menus/ShopItemReward.h"
#include "game/ui/menus/ShopItemUpgrade.h"
#include "game/ui/menus/ShopNotice.h"
#include "game/ui/menus/ShopPriceTint.h"
#include "game/ui/menus/ShopPurchase.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"

namespace {

using content::Economy;

class ShopTest : public testing_support::MenusFixture {
 protected:
  // The cards exist once the menu scene is entered, so a test changes card fields such as
  // coinPrice after this call, while the coins are usually set before it.
  void OpenShop() {
    Enter(content::MenuScene::kName);
    Tap("ShopButton");
    Frames(2);
  }
  // An unknown id is recorded as a failure, and another card is returned because a reference has
  // to be. Later failures in the same test may then just follow from the first.
  ShopCharacterUpgrade& ArcherCard(const std::string& id) {
    for (ShopCharacterUpgrade* card : runtime->FindObjectsOfType<ShopCharacterUpgrade>(true))
      if (card->characterID && card->characterID->ID == id) return *card;
    ADD_FAILURE() << "no card of " << id;
    return *runtime->FindObjectOfType<ShopCharacterUpgrade>(true);
  }
  ShopItemReward& Pack(ShopItemReward::ItemType type) {
    for (ShopItemReward* card : runtime->FindObjectsOfType<ShopItemReward>(true))
      if (card->itemType == type) return *card;
    ADD_FAILURE() << "no pack";
    return *runtime->FindObjectOfType<ShopItemReward>(true);
  }
};

TEST_F(ShopTest, TooFewCoinsForTheWallPlaysTheSoundAndChangesNothing) {
  GlobalValue::SavedCoins(999);
  OpenShop();
  ShopItemUpgrade& wall = The<ShopItemUpgrade>();
  // The price is pinned here so that 999 is exactly one coin short, whatever the economy charges
  // for the wall.
  wall.coinPrice = 1000;
  wall.Upgrade();
  EXPECT_EQ(Heard("not_enough_coin"), 1);
  EXPECT_EQ(GlobalValue::SavedCoins(), 999);
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
  EXPECT_FALSE(NotEnoughCoins::Instance->Panel->activeSelf()) << "the popup needs a rewarded video ready";
  ASSERT_TRUE(ShopNotice::Instance);
  EXPECT_TRUE(ShopNotice::Instance->notice->activeSelf()) << "without the popup a line says why";
  EXPECT_EQ(ShopNotice::Instance->text->text, "Not enough coins");
  Seconds(2.0f);
  EXPECT_FALSE(ShopNotice::Instance->notice->activeSelf()) << "and goes after a moment";

  // The archer card's button does nothing at all without the coins.
  GlobalValue::SavedCoins(1);
  ArcherCard("Archer").Upgrade();
  // Still 1, the count left by the wall attempt above: the archer card adds no sound of its own.
  // The notice also has to be gone before this step, or the last check could not tell an old line
  // from a new one.
  EXPECT_EQ(Heard("not_enough_coin"), 1);
  EXPECT_EQ(Heard("upgrade"), 0);
  EXPECT_EQ(GlobalValue::SavedCoins(), 1);
  EXPECT_FALSE(ShopNotice::Instance->notice->activeSelf());
}

// A price the coins do not cover reads red on a dimmed button, and looks payable again as
// soon as they cover it; a card with nothing left to buy ("MAX") never looks short.
TEST_F(ShopTest, PricesTheCoinsDoNotCoverReadRedOnADimmedButton) {
  const Economy& economy = Economy::Current();
  // Both signs must hold together: the label has the short-of-coins colour and the face's green is
  // under 60% of the normal button green. The null check is an EXPECT because an ASSERT cannot be
  // used in a lambda that returns a value; the return line therefore tests the pointer again.
  const auto looksShort = [](rt::Behaviour& card) {
    const ShopPriceTint* tint = card.gameObject().GetComponentInChildren<ShopPriceTint>(true);
    EXPECT_NE(tint, nullptr);
    return tint != nullptr && tint->label->color == ShopPriceTint::kShortOfCoins &&
           tint->face->color.g < content::UiKit::kGreen.g * 0.6f;
  };
  // One coin below the price, then exactly the price further down: together they pin the
  // comparison, so that coins equal to the price count as enough.
  GlobalValue::SavedCoins(economy.wallPrice - 1);
  OpenShop();
  ShopItemUpgrade& wall = The<ShopItemUpgrade>();
  ShopCharacterUpgrade& archer = ArcherCard("Archer");
  EXPECT_TRUE(looksShort(wall));
  GlobalValue::SavedCoins(economy.wallPrice);
  // The coins were changed behind the card's back, with no purchase or tap, so one frame has to be
  // enough for the tint to follow the saved value.
  Frames(1);
  EXPECT_FALSE(looksShort(wall)) << "the coins just cover the price";
  GlobalValue::SavedCoins(0);
  Frames(1);
  EXPECT_TRUE(looksShort(wall));
  EXPECT_TRUE(looksShort(archer));
  EXPECT_TRUE(looksShort(Pack(ShopItemReward::ItemType::Freeze)));

  // Fully bought, with no coins at all: both cards read "MAX" alike, plainly on the card,
  // with no face, no coin and nothing to press.
  archer.characterID->CurrentUpgrade(-1);
  // The levels are written straight into the save instead of being bought, since there are no
  // coins here. For an archer, -1 is the value that stands for fully upgraded, the same one that
  // three real purchases end on in a later test.
  GlobalValue::UpgradeStrongWall(wall.maxUpgrade);
  Frames(1);
  // The element type is spelled out because the two pointers have different types, and a plain
  // braced list of them could not be deduced.
  for (rt::Behaviour* card : std::initializer_list<rt::Behaviour*>{&archer, &wall}) {
    const ShopPriceTint* tint = card->gameObject().GetComponentInChildren<ShopPriceTint>(true);
    ASSERT_NE(tint, nullptr);
    EXPECT_FALSE(looksShort(*card));
    EXPECT_EQ(tint->label->color, ShopPriceTint::kMaxed) << card->name();
    EXPECT_FALSE(tint->face->enabled()) << card->name();
    EXPECT_FALSE(tint->coin->activeSelf()) << card->name();
    EXPECT_FALSE(tint->button->interactable) << card->name();
  }
}

// The same shortfall with a rewarded video ready: the popup offers it, and still nothing is
// bought or paid.
class ShopWithVideoTest : public ShopTest {
 protected:
  // Runs before the test body enters a scene, so the service is already registered when the game's
  // ad code first asks for one. The registry gets plain pointers; the fixture keeps the ownership.
  ShopWithVideoTest() {
    rt::LocalAdSettings settings;
    settings.outcome = rt::LocalAdSettings::Outcome::Finish;
    settings.loadSeconds = 0.2f;
    service = std::make_unique<rt::LocalAdService>(settings);
    rt::AdServices::SetVideo(service.get());
    rt::AdServices::SetMobile(service.get());
  }
  // The runtime lives in a base class and would outlast the service, a member of this class.
  // Resetting it here destroys the game's objects while the service they may still refer to is
  // alive.
  ~ShopWithVideoTest() override { runtime.reset(); }

  std::unique_ptr<rt::LocalAdService> service;
};

TEST_F(ShopWithVideoTest, TooFewCoinsWithAVideoReadyOpensThePopupAndChangesNothing) {
  GlobalValue::SavedCoins(999);
  OpenShop();
  // Loading takes 0.2 seconds, so readiness is polled frame by frame. The limit of 120 frames
  // keeps a video that never loads from hanging the test, and the assertion after the loop reports
  // that case.
  for (int i = 0; i < 120 && !AdsManager::Instance->isRewardedAdReady(); ++i) Frames(1);
  ASSERT_TRUE(AdsManager::Instance->isRewardedAdReady());
  ShopItemUpgrade& wall = The<ShopItemUpgrade>();
  wall.coinPrice = 1000;
  Tap("BuyButton");  // the wall card's
  EXPECT_TRUE(NotEnoughCoins::Instance->Panel->activeSelf());
  EXPECT_FALSE(ShopNotice::Instance->notice->activeSelf()) << "the popup says it";
  EXPECT_EQ(Heard("not_enough_coin"), 1);
  EXPECT_EQ(GlobalValue::SavedCoins(), 999);
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
  // Searched for beneath the popup's own panel, so a CloseButton elsewhere in the scene cannot be
  // taken for it. The tap then goes to the button's place on the screen, as a finger's would.
  const rt::Transform* close = NotEnoughCoins::Instance->Panel->transform().Find("CloseButton");
  ASSERT_NE(close, nullptr);
  TapAt(close->gameObject().GetComponent<rt::RectTransform>()->screenRect().center());
  EXPECT_FALSE(NotEnoughCoins::Instance->Panel->activeSelf());
}

TEST_F(ShopTest, TheLastWallPurchaseReadsMaxAndTheNextLevelHasThatHealth) {
  GlobalValue::SavedCoins(100000);
  OpenShop();
  ShopItemUpgrade& wall = The<ShopItemUpgrade>();
  const Economy& economy = Economy::Current();
  // The loop count below and the index into wallLevels both rely on this maximum, so another value
  // stops the test here.
  ASSERT_EQ(wall.maxUpgrade, 5);
  EXPECT_EQ(wall.coinPrice, GameMode::Instance->upgradeFortressPrice);
  for (int i = 0; i < 5; ++i) {
    // Checked before each tap: "MAX" may appear only after the fifth purchase, not one step early.
    EXPECT_NE(wall.coinTxt->text, "MAX");
    Tap("BuyButton");  // the wall card's is the first
  }
  EXPECT_EQ(GlobalValue::SavedCoins(), 100000 - 5 * economy.wallPrice);
  EXPECT_EQ(wall.coinTxt->text, "MAX");
  EXPECT_FALSE(wall.upgradeButton->interactable);
  EXPECT_FALSE(wall.upgradeButton->gameObject().GetComponent<rt::Image>()->enabled());
  for (const auto& dot : wall.upgradeDots) EXPECT_EQ(dot->sprite, wall.dotImageOn);
  // The button is disabled by now, so a direct call is the way to show that the limit is kept by
  // the purchase itself and not just by the button.
  wall.Upgrade();
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 5) << "no purchase past the maximum, even by code";

  Enter(content::PlayingScene::kName);
  const TheFortrest& fortress = The<TheFortrest>();
  // The two gains multiply: the base health of wall level 5, times one plus five times the extra
  // share. With an extra of 0.2 per purchase, for example, the factor would be 1 + 5 * 0.2 = 2,
  // which doubles the level's health.
  EXPECT_FLOAT_EQ(fortress.maxHealth, economy.wallLevels[5] * (1.0f + 5.0f * economy.wallExtraPerUpgrade));
  EXPECT_FLOAT_EQ(fortress.currentHealth, fortress.maxHealth);
}

TEST_F(ShopTest, ThreeArcherStepsReachMaxAndTheArcherTypeHitsHarderInTheNextLevel) {
  GlobalValue::SavedCoins(100000);
  OpenShop();
  ShopCharacterUpgrade& card = ArcherCard("Archer");
  const Economy::ArcherType& type = *Economy::Current().FindArcher("Archer");
  // The three purchases, the three dots and the final "MAX" all depend on this count.
  ASSERT_EQ(type.steps.size(), 3u);
  ASSERT_EQ(card.upgradeDots.size(), 3u);
  EXPECT_EQ(card.price->text, std::to_string(type.steps[0].price));
  EXPECT_EQ(card.currentRangeDamage->text,
            "DAMAGE: " + std::to_string(type.damageMin) + "~" + std::to_string(type.damageMax));
  int bonus = 0;
  // Before a purchase the card must show the step about to be bought, and afterwards the bonus
  // adds up. With a damage of 10~12 and steps of 2, 3 and 4, say, the card would offer +2, +3 and
  // +4 in turn and end on "DAMAGE: 19~21".
  for (const UpgradeStep& step : type.steps) {
    EXPECT_EQ(card.upgradeRangeDamageStep->text, "+" + std::to_string(step.rangeDamageStep));
    card.Upgrade();
    bonus += step.rangeDamageStep;
  }
  EXPECT_EQ(card.price->text, "MAX");
  EXPECT_FALSE(card.upgradeRangeDamageStep->gameObject().activeSelf());
  EXPECT_FALSE(card.upgradeCriticleStep->gameObject().activeSelf());
  for (const auto& dot : card.upgradeDots) EXPECT_EQ(dot->sprite, card.dotImageOn);
  EXPECT_EQ(card.currentRangeDamage->text,
            "DAMAGE: " + std::to_string(type.damageMin + bonus) + "~" + std::to_string(type.damageMax + bonus));
  EXPECT_EQ(Heard("upgrade"), 3);

  // A level's record of the type (what its archers read) carries the bought bonus.
  Enter(content::PlayingScene::kName);
  // The type passed in is the unchanged one from the economy, so the bonus and the -1 found in the
  // new record can come only from what the purchases saved.
  UpgradedCharacterParameter& inLevel = content::ArcherTypes::Add(Object("archer type"), type);
  EXPECT_EQ(inLevel.UpgradeRangeDamage(), bonus);
  EXPECT_EQ(inLevel.CurrentUpgrade(), -1);
}

// The prices are set by what the first levels pay when every enemy falls (a win): the wall
// after the second level, not the first; with it bought, the first archer step after the third.
// A change to the level file or the rewards that breaks this pacing shows here.
TEST_F(ShopTest, TheFirstPurchasesComeAfterTheSecondAndTheThirdLevel) {
  Enter(content::MenuScene::kName);
  ASSERT_TRUE(GameLevelSetup::Instance);
  std::vector<double> paid;  // expected coins of each level, in level order
  for (const rt::Handle<LevelWave>& level : GameLevelSetup::Instance->levelWaves) {
    // The mean of a whole-number draw is half the sum of its lowest and highest result. A reward
    // from 5 to 11 draws 5 to 10, so it averages 7.5, and a group of four pays 30. The std::max
    // covers a range with equal ends: 5 to 5 counts as 5, not 4.5.
    double coins = 0.0;
    for (const EnemyWave& wave : level->Waves)
      for (const EnemySpawn& group : wave.enemySpawns) {
        const GiveCoinWhenDie* reward = runtime->Instantiate(*group.enemy).GetComponentInChildren<GiveCoinWhenDie>();
        ASSERT_NE(reward, nullptr);
        // An integer drawn from min to max excludes max.
        coins += group.numberEnemy * (reward->coinGiveMin + std::max(reward->coinGiveMin, reward->coinGiveMax - 1)) / 2.0;
      }
    paid.push_back(coins);
  }
  // The checks below read the first three entries by index.
  ASSERT_GE(paid.size(), 3u);
  const Economy& economy = Economy::Current();
  const double start = GlobalValue::SavedCoins();
  const int wall = economy.wallPrice;
  const int archerStep = economy.FindArcher("Archer")->steps.front().price;
  // As an example, start with 200 coins, a wall at 300, an archer step at 100, and levels paying
  // 60, 90 and 80. After one level 260 is too little; after two 350 buys the wall and leaves 50,
  // too little for the step; after three 130 covers it.
  EXPECT_LT(start + paid[0], wall);
  EXPECT_GE(start + paid[0] + paid[1], wall);
  EXPECT_LT(start + paid[0] + paid[1] - wall, archerStep);
  EXPECT_GE(start + paid[0] + paid[1] + paid[2] - wall, archerStep);

  // Everything the shop sells costs more than the worlds before the last pay: the last steps
  // stay a goal for the last world.
  const size_t lastWorld = paid.size() - std::min(paid.size(), static_cast<size_t>(content::MapBuilder::kLevelsPerWorld));
  double before = 0.0;
  for (size_t i = 0; i < lastWorld; ++i) before += paid[i];
  // The wall costs the same at each level, so one price times the number of levels is enough,
  // while archer steps carry their own prices and are added one by one.
  int everything = wall * economy.wallMaxUpgrade();
  for (const Economy::ArcherType& type : economy.archers)
    for (const UpgradeStep& step : type.steps) everything += step.price;
  EXPECT_GT(everything, start + before);
}

TEST_F(ShopTest, APackOfTwoWithThreeOwnedReadsFive) {
  GlobalValue::SavedCoins(1000);
  OpenShop();
  ShopItemReward& freeze = Pack(ShopItemReward::ItemType::Freeze);
  freeze.rewardedUnit = 2;
  // The three are the stock a fresh save starts with; the test does not set them.
  EXPECT_EQ(freeze.currentAmountTxt->text, "current: 3");
  freeze.UseCoin();
  EXPECT_EQ(freeze.currentAmountTxt->text, "current: 5");
  EXPECT_EQ(GlobalValue::ItemFreeze(), 5);
  EXPECT_EQ(GlobalValue::SavedCoins(), 1000 - freeze.coinPrice);
  EXPECT_EQ(Heard("purchase"), 1);

  // A stock at the largest int stays there.
  GlobalValue::ItemFreeze(std::numeric_limits<int>::max() - 1);
  // One below the limit plus a pack of two would pass the largest int by one, so the sum has to
  // stop at the limit instead of overflowing.
  freeze.UseCoin();
  EXPECT_EQ(GlobalValue::ItemFreeze(), std::numeric_limits<int>::max());
}

TEST_F(ShopTest, APriceOrARewardOfZeroOrLessIsRefusedAndNothingChanges) {
  GlobalValue::SavedCoins(500);
  OpenShop();
  ShopItemReward& pack = Pack(ShopItemReward::ItemType::DoubleArrow);
  ShopItemUpgrade& wall = The<ShopItemUpgrade>();
  ShopCharacterUpgrade& archer = ArcherCard("Archer");
  struct Case {
    const char* name;
    std::function<void()> buy;
  };
  // The cases run in this order on the same cards, and what one changes stays for the next. "pack
  // of 0" puts the price back to a valid 10, which "pack of -2" relies on, and "wall taking
  // health" does the same for the wall. With 500 coins at hand, 10 is affordable, so the refusal
  // must come from the reward.
  const Case cases[] = {
      {"pack price 0", [&] { pack.coinPrice = 0; pack.UseCoin(); }},
      {"pack price -5", [&] { pack.coinPrice = -5; pack.UseCoin(); }},
      {"pack of 0", [&] { pack.coinPrice = 10; pack.rewardedUnit = 0; pack.UseCoin(); }},
      {"pack of -2", [&] { pack.rewardedUnit = -2; pack.UseCoin(); }},
      {"wall price 0", [&] { wall.coinPrice = 0; wall.Upgrade(); }},
      {"wall taking health", [&] { wall.coinPrice = 10; wall.StrongPerUpgrade = -0.2f; wall.Upgrade(); }},
      {"archer step price -1", [&] { archer.characterID->UpgradeSteps[0].price = -1; archer.Upgrade(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted afresh for each case, so a refusal has to log exactly one error: neither silence nor
    // a repeat passes.
    const int errors = rt::Log::Count(rt::LogLevel::Error);
    c.buy();
    EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), errors + 1);
    // A negative price would otherwise pay the player: 500 minus -5 is 505.
    EXPECT_EQ(GlobalValue::SavedCoins(), 500);
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 3);
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
    EXPECT_EQ(archer.characterID->CurrentUpgrade(), 0);
  }
}

// The save file of a purchase in a child process killed with SIGKILL, either between the
// coins and the item or right after the purchase returned.
class ShopKillTest : public testing_support::FreshSaveFixture {
 protected:
  ShopKillTest() { std::filesystem::create_directories(folder_); }
  ~ShopKillTest() override { std::filesystem::remove_all(folder_); }

  // A separate process is needed because SIGKILL cannot be caught: no destructor, flush or
  // rollback code runs, and the file is left just as the store had written it.
  void BuyInKilledChild(bool killBetweenTheWrites) {
    // Empties the output buffers before the fork, so the child does not inherit unwritten text
    // that it could print a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child opens the database itself, after the fork, because an SQLite connection must not
      // be carried across one.
      std::unique_ptr<rt::SqliteStore> file = rt::SqliteStore::Open(path_.string());
      // _exit leaves without running the exit handlers copied from the parent. The codes 3 and 4
      // differ, so the status in the failure message tells a store that did not open from a kill
      // that did not work.
      if (!file) _exit(3);
      rt::Store::SetCurrent(file.get());
      // The callback makes two writes, the wall level and its extra health, and the optional kill
      // falls between them. It is the worst moment: part of the item has been written and the rest
      // has not.
      ShopPurchase::Buy("wall", 150, [killBetweenTheWrites] {
        GlobalValue::UpgradeStrongWall(GlobalValue::UpgradeStrongWall() + 1);
        if (killBetweenTheWrites) kill(getpid(), SIGKILL);
        GlobalValue::StrongWallExtra(GlobalValue::StrongWallExtra() + 0.2f);
      });
      // Buy has returned but the store is never closed, so a finished purchase must not depend on
      // an orderly shutdown to be kept.
      kill(getpid(), SIGKILL);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
  }

  // The process id in the name keeps test processes running side by side out of each other's
  // folder. It is declared before path_, which is built from it, since members are initialised in
  // the order of their declaration.
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("fortress_shop_kill_" + std::to_string(getpid()));
  const std::filesystem::path path_ = folder_ / "save.db";
};

TEST_F(ShopKillTest, AKillInsideAPurchaseLosesNeitherTheCoinsNorTheItem) {
  struct Case {
    bool killBetween;
    int coins;
    int walls;
    float extra;
  };
  // A new save holds 200 coins and the purchase costs 150. Killed between the writes, the file
  // must still read 200 coins, no wall and no extra; killed afterwards, it must read 50, 1 and
  // 0.2. A mix of the two would mean the purchase was not kept as one unit.
  for (const Case& c : {Case{true, 200, 0, 0.0f}, Case{false, 50, 1, 0.2f}}) {
    SCOPED_TRACE(c.killBetween ? "killed between the writes" : "killed after the purchase");
    // Each case must begin from an empty save, or the second would build on the first.
    std::filesystem::remove(path_);
    BuyInKilledChild(c.killBetween);
    std::unique_ptr<rt::SqliteStore> file = rt::SqliteStore::Open(path_.string());
    ASSERT_NE(file, nullptr);
    rt::Store::SetCurrent(file.get());
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coins);
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), c.walls);
    EXPECT_FLOAT_EQ(GlobalValue::StrongWallExtra(), c.extra);
    // Puts the fixture's store back before `file` is destroyed at the end of this pass, so the
    // current store never points to a closed one.
    rt::Store::SetCurrent(&store);
  }
}

}  // namespace
