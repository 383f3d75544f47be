/*
 * Follows a rewarded video from the request, made by an offer, a gift or a direct call, through
 * the coordinator and a network's wrapper to the callback and the saved coins. A request stays
 * pending until its answer arrives, and a second one is refused meanwhile. Tests that want a video
 * to play therefore wait for Ready first, and RunOutTheRequest then waits for the answer. The
 * parameterised suite repeats one round, first unpaid and then paid, for several ways in which a
 * video goes unwatched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/ads/GiftVideoAd.h"
#include "game/ads/VideoAdItem.h"
#include "game/level/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/ui/Text.h"

namespace {

using Network = AdsManager::AD_NETWORK;
using Outcome = rt::LocalAdSettings::Outcome;

class RewardedVideoTest : public testing_support::AdsFixture {
 protected:
  // Builds an offer by hand with its button and text as children of its root, so destroying the
  // root takes them along.
  VideoAdItem& Offer(const std::string& name) {
    rt::GameObject& root = Object(name);
    auto& item = root.AddComponent<VideoAdItem>();
    item.but = &runtime->CreateObject("WatchButton", &root.transform());
    item.rewardedTxt = &runtime->CreateObject("Reward", &root.transform()).AddComponent<rt::Text>();
    return item;
  }
  bool Ready() {
    // Two seconds cover a retry after no fill (0.5 s) and the load that follows it (0.2 s).
    return RunUntil([&] { return ads->isRewardedAdReady(); }, 2.0f);
  }
  /// Runs until the pending request has its answer.
  void RunOutTheRequest() { RunUntil([&] { return !ads->isRewardedRequestPending(); }, 6.0f); }
};

TEST_F(RewardedVideoTest, AWatchedVideoPaysOnceDespiteADoublePressAndTwoOffersOnScreen) {
  const std::string tracePath = (std::filesystem::temp_directory_path() / "fortress-ads-trace.jsonl").string();
  ASSERT_TRUE(rt::Trace::Open(tracePath));
  VideoAdItem& offer = Offer("Offer");
  GiftVideoAd& gift = Object("Gift").AddComponent<GiftVideoAd>();
  gift.button = &Object("GiftButton");
  const int coins = GlobalValue::SavedCoins();
  ASSERT_TRUE(Ready());
  // Three presses come before a single frame has run. Only the first becomes a request, so the
  // balance grows by 5 and not by 10 or 15.
  offer.WatchVideoAd();
  offer.WatchVideoAd();
  gift.WatchVideoAd();
  Frames(1);
  EXPECT_FALSE(offer.but->activeSelf()) << "no offer while a video is under way";
  EXPECT_FALSE(gift.button->activeSelf());
  RunOutTheRequest();
  // The extra second gives a late second payment time to show up in the balance.
  Seconds(1.0f);
  EXPECT_EQ(GlobalValue::SavedCoins(), coins + 5);
  // Closed before the file is read back, so that its lines are complete.
  rt::Trace::Close();

  std::ifstream in(tracePath);
  std::vector<std::string> adLines;
  for (std::string line; std::getline(in, line);)
    if (line.find(R"("ev":"ad")") != std::string::npos) adLines.push_back(line);
  // The two refused presses leave no advert line in the trace either.
  ASSERT_EQ(adLines.size(), 1u);
  for (const std::string& field :
       std::vector<std::string>{R"("kind":"rewarded")", R"("service":"video")", R"("result":"finished")",
        R"("coins_before":)" + std::to_string(coins), R"("coins_after":)" + std::to_string(coins + 5)})
    EXPECT_NE(adLines[0].find(field), std::string::npos) << field << " in " << adLines[0];
  std::filesystem::remove(tracePath);
}

// The network that is asked and how its first video ends; the second try finishes in every case.
struct FirstTry {
  Network network;
  Outcome outcome;
};

// RewardedVideoTest is already a fixture, so the parameter comes in through WithParamInterface
// beside it.
class RewardedFirstTryTest : public RewardedVideoTest, public testing::WithParamInterface<FirstTry> {};

// As the services report them, a video left early or never shown could leave a listener behind
// that doubles the next payment.
TEST_P(RewardedFirstTryTest, AVideoNotWatchedPaysNothingAndTheNextPaysOnce) {
  ads->rewardedUnit = GetParam().network;
  // Before the video asked for at start has its answer, so a service without fill has none.
  service->SetOutcome(GetParam().outcome);
  Seconds(1.0f);
  const int coins = GlobalValue::SavedCoins();
  std::vector<bool> answers;
  auto record = [&](bool isSuccess, int) { answers.push_back(isSuccess); };
  // True means only that the request was taken. Even without fill it is taken, and the failure
  // arrives through the callback.
  EXPECT_TRUE(ads->ShowRewardedAds(nullptr, record));
  RunOutTheRequest();
  Seconds(1.0f);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(GlobalValue::SavedCoins(), coins);
  EXPECT_TRUE(video->allowWatch);

  service->SetOutcome(Outcome::Finish);
  ASSERT_TRUE(Ready()) << "videos come back for the run";
  EXPECT_TRUE(ads->ShowRewardedAds(nullptr, record));
  RunOutTheRequest();
  Seconds(1.0f);
  // Both requests write into the same vector, so a listener left over from the first try would
  // show up as an extra entry.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(GlobalValue::SavedCoins(), coins + 5);

  // A payout to coins near the largest int stops there.
  GlobalValue::SavedCoins(std::numeric_limits<int>::max() - 2);
  ASSERT_TRUE(Ready());
  EXPECT_TRUE(ads->ShowRewardedAds(nullptr, record));
  RunOutTheRequest();
  // Two below the limit plus a reward of 5 would be 3 past it, which an int cannot hold, so the
  // sum is held at the maximum.
  EXPECT_EQ(GlobalValue::SavedCoins(), std::numeric_limits<int>::max());
}

INSTANTIATE_TEST_SUITE_P(Services, RewardedFirstTryTest,
                         testing::Values(FirstTry{Network::Video, Outcome::Skip}, FirstTry{Network::Video, Outcome::Fail},
                                         FirstTry{Network::Video, Outcome::NoFill},
                                         FirstTry{Network::Mobile, Outcome::Skip},
                                         FirstTry{Network::Mobile, Outcome::Fail}));

TEST_F(RewardedVideoTest, OnlyTheRequesterHearsTheAnswerAndNoSecondRequestIsTakenMeanwhile) {
  ASSERT_TRUE(Ready());
  int first = 0;
  int second = 0;
  EXPECT_TRUE(ads->ShowRewardedAds(nullptr, [&](bool, int) { ++first; }));
  // The refusal is the return value alone: this callback is dropped, and its count is still 0
  // after the first request has ended.
  EXPECT_FALSE(ads->ShowRewardedAds(nullptr, [&](bool, int) { ++second; }));
  EXPECT_FALSE(ads->isRewardedAdReady());
  EXPECT_EQ(first, 0) << "the answer comes in a later frame";
  RunOutTheRequest();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  // A request with no video ready is answered Failed, once, by the next frame.
  service->SetOutcome(Outcome::NoFill);
  ASSERT_TRUE(RunUntil([&] { return !ads->isRewardedAdReady(); }, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return !video->isRewardedAdReady(); }, 3.0f));
  std::vector<bool> answers;
  EXPECT_TRUE(ads->ShowRewardedAds(nullptr, [&](bool isSuccess, int) { answers.push_back(isSuccess); }));
  Frames(3);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RewardedVideoTest, AnOfferGoneBeforeItsAnswerIsNotCalledButTheVideoIsPaid) {
  VideoAdItem& offer = Offer("Offer");
  const int coins = GlobalValue::SavedCoins();
  ASSERT_TRUE(Ready());
  offer.WatchVideoAd();
  Frames(2);
  // The video lasts 2 s, so the offer goes while it is still playing. The coordinator makes the
  // payment, which is why the coins arrive without the offer.
  rt::Destroy(offer.gameObject());
  RunOutTheRequest();
  EXPECT_EQ(GlobalValue::SavedCoins(), coins + 5);

  // A coordinator gone with a video on: its answer reaches nothing destroyed.
  ASSERT_TRUE(Ready());
  ads->ShowRewardedAds();
  Frames(2);
  rt::Destroy(ads->gameObject());
  // The coordinator is gone and can't be asked whether the request is pending, so a fixed time
  // longer than the 2 s video is used instead.
  Seconds(3.0f);
  // Still one reward: the second video had no coordinator left to pay it.
  EXPECT_EQ(GlobalValue::SavedCoins(), coins + 5);
  EXPECT_TRUE(video->allowWatch);
}

TEST_F(RewardedVideoTest, ARequestWhoseWrapperWentAwayEndsFailedAndTheNextIsTaken) {
  ASSERT_TRUE(Ready());
  std::vector<bool> first;
  std::vector<bool> second;
  ads->ShowRewardedAds(nullptr, [&](bool isSuccess, int) { first.push_back(isSuccess); });
  Frames(2);
  rt::Destroy(video->gameObject());
  Seconds(3.0f);
  // The first request must not stay pending for good once its wrapper is gone, or this one would
  // be refused. With no wrapper to play a video, it fails as well.
  EXPECT_TRUE(ads->ShowRewardedAds(nullptr, [&](bool isSuccess, int) { second.push_back(isSuccess); }));
  Frames(2);
  EXPECT_EQ(first, std::vector<bool>{false});
  EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(RewardedVideoTest, TheOfferShowsItsButtonOnlyWhileAVideoIsReady) {
  VideoAdItem& offer = Offer("Offer");
  ASSERT_TRUE(Ready());
  Frames(1);
  EXPECT_TRUE(offer.but->activeSelf());
  EXPECT_EQ(offer.rewardedTxt->text, "+5");
  service->SetOutcome(Outcome::NoFill);
  ads->ShowRewardedAds();
  RunOutTheRequest();
  // Time for the next load, which takes 0.2 s, to come back empty and for the offer to change its
  // text.
  Seconds(1.0f);
  EXPECT_FALSE(offer.but->activeSelf());
  EXPECT_EQ(offer.rewardedTxt->text, "NO AD AVAILABLE NOW!");
}

}  // namespace
