#include <gtest/gtest.h>

#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

using State = GameManager::GameState;
using Outcome = rt::LocalAdSettings::Outcome;

class AdsManagerTest : public testing_support::AdsFixture {
 protected:
  /// One level end; returns whether an interstitial opened for it.
  bool LevelEnd(State state = State::Success) {
    // Taken before the request, because after a victory the advert can open inside the
    // ShowNormalAd call itself.
    const int before = service->shownCount();
    ads->ShowNormalAd(state);
    // 1.5 s outlasts the delay after a game over, which ends between 0.75 s and 0.85 s. When no
    // advert comes, the whole time passes.
    RunUntil([&] { return service->shownCount() > before; }, 1.5f);
    const bool shown = service->shownCount() > before;
    RunOutTheAdvert();
    return shown;
  }
};

TEST_F(AdsManagerTest, TheWrappersStartTheServicesWithTheBuildsIdentifiers) {
  EXPECT_EQ(service->videoGameId(), FORTRESS_ADS_VIDEO_GAME_ID_ANDROID);
  EXPECT_TRUE(service->testMode());
  EXPECT_EQ(service->mobileAppId(), FORTRESS_ADS_MOBILE_APP_ID_ANDROID);
  EXPECT_EQ(video->rewardedPlacementId, FORTRESS_ADS_VIDEO_REWARDED_PLACEMENT_ANDROID);
  EXPECT_EQ(mobile->androidVideo, FORTRESS_ADS_MOBILE_REWARDED_ANDROID);
  EXPECT_EQ(mobile->iosInters, FORTRESS_ADS_MOBILE_INTERSTITIAL_IOS);
}

TEST_F(AdsManagerTest, WithACounterOfThreeInterstitialsShowAtTheThirdAndSixthLevelEnd) {
  ads->showAdGameOverCounter = 3;
  for (AdsManager::AD_NETWORK network : {AdsManager::AD_NETWORK::Video, AdsManager::AD_NETWORK::Mobile}) {
    ads->adGameOverUnit = network;
    std::vector<bool> shown;
    std::vector<int> counter;
    for (int end = 1; end <= 6; ++end) {
      shown.push_back(LevelEnd());
      counter.push_back(ads->counter_gameOver);
    }
    // The third end brings the counter to 3, shows the advert and sets it back to 0. The second
    // network can reuse the same coordinator because the sixth end leaves it at 0 again.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(counter, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  }
}

TEST_F(AdsManagerTest, NoFillKeepsTheCounterGrowingUntilOneIsShown) {
  service->SetOutcome(Outcome::NoFill);
  Seconds(1.0f);
  EXPECT_FALSE(LevelEnd());
  EXPECT_FALSE(LevelEnd());
  EXPECT_EQ(ads->counter_gameOver, 2);
  service->SetOutcome(Outcome::Finish);
  ASSERT_TRUE(RunUntil([&] { return service->IsReady(); }, 2.0f)) << "a placement without an ad asks again";
  EXPECT_TRUE(LevelEnd());
  EXPECT_EQ(ads->counter_gameOver, 0);
  EXPECT_TRUE(rt::Log::Contains("SHOW NORMAL AD Success"));
}

TEST_F(AdsManagerTest, AGameOverWaitsItsDelayAndAVictoryShowsAtOnce) {
  ASSERT_TRUE(RunUntil([&] { return service->IsReady(); }, 1.0f));
  ads->ShowNormalAd(State::GameOver);
  Seconds(0.75f);
  // The level end is counted after the wait, not when it is reported, so the counter is still 0
  // here.
  EXPECT_EQ(ads->counter_gameOver, 0) << "still waiting";
  EXPECT_FALSE(service->isShowing());
  Seconds(0.1f);
  EXPECT_TRUE(service->isShowing());
  RunOutTheAdvert();

  ASSERT_TRUE(RunUntil([&] { return service->IsReady(); }, 1.0f));
  ads->ShowNormalAd(State::Success);
  EXPECT_TRUE(service->isShowing());
}

TEST_F(AdsManagerTest, ALevelEndIsCountedOnce) {
  // A threshold this high keeps adverts from opening and resetting the counter.
  ads->showAdGameOverCounter = 100;
  GameManager& level = Object("GameManager").AddComponent<GameManager>();
  Frames(1);
  level.GameOver();
  level.Victory();
  level.GameOver();
  ads->ShowNormalAd(State::Success);
  // Outlasts the game-over delay, so a second count still waiting would have landed by now.
  Seconds(1.0f);
  EXPECT_EQ(ads->counter_gameOver, 1);

  // The next level's manager is another level.
  rt::Destroy(level.gameObject());
  GameManager& next = Object("GameManager").AddComponent<GameManager>();
  Frames(1);
  next.Victory();
  EXPECT_EQ(ads->counter_gameOver, 2);
}

TEST_F(AdsManagerTest, TheMobileInterstitialMarksTheLevelAsWatchingWhileItIsOpen) {
  ads->adGameOverUnit = AdsManager::AD_NETWORK::Mobile;
  GameManager& level = Object("GameManager").AddComponent<GameManager>();
  ASSERT_TRUE(RunUntil([&] { return mobile->isInterstitialAdReady(); }, 1.0f));
  level.Victory();
  ASSERT_TRUE(RunUntil([&] { return level.isWatchingAd; }, 1.0f));
  EXPECT_TRUE(Showing());
  RunOutTheAdvert();
  EXPECT_FALSE(level.isWatchingAd);
  EXPECT_TRUE(RunUntil([&] { return mobile->isInterstitialAdReady(); }, 1.0f)) << "the next one loads";
}

}  // namespace
