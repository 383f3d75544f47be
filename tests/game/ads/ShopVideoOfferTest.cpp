/*
 * Plays the shop's coin tab from the first tap to the payout, in the game's own menu scene and
 * with a service whose videos end by themselves. The service is set before the scene is entered,
 * and the test then checks the offer's text, the advert screen, the balance and the purchase cue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Economy.h"
#include "content/MenuScene.h"
#include "game/ads/AdsManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// The shop's coin tab as a person uses it: the offer appears once a video is ready, a tap
// plays the stand-in video over the shop, and its end brings the coins.
class ShopVideoOfferTest : public testing_support::MenusFixture {
 protected:
  ShopVideoOfferTest() {
    rt::LocalAdSettings settings;
    settings.outcome = rt::LocalAdSettings::Outcome::Finish;
    settings.loadSeconds = 0.2f;
    settings.rewardedLength = 1.0f;
    settings.rewardedSkipAfter = 0.5f;
    service = std::make_unique<rt::LocalAdService>(settings);
    rt::AdServices::SetVideo(service.get());
    rt::AdServices::SetMobile(service.get());
  }
  // The runtime is dropped here because the service, a member of this class, would otherwise be
  // destroyed before it.
  ~ShopVideoOfferTest() override { runtime.reset(); }

  std::unique_ptr<rt::LocalAdService> service;
};

TEST_F(ShopVideoOfferTest, AVideoWatchedFromTheCoinTabBringsItsCoins) {
  Enter(content::MenuScene::kName);
  Tap("ShopButton");
  Frames(2);
  Tap("CoinTab");
  // Covers the 0.2 s load, so the offer has its button by now.
  Seconds(0.5f);
  ASSERT_NE(runtime->FindObject("WatchButton"), nullptr) << "the offer shows once a video is ready";
  const rt::Text* reward = runtime->FindObject("VideoOffer")->GetComponentInChildren<rt::Text>();
  EXPECT_EQ(reward->text, "+" + std::to_string(content::Economy::Current().videoReward)) << "the economy's reward";
  // Pins the figure itself, since the check above only shows that the offer agrees with the
  // economy.
  EXPECT_EQ(AdsManager::Instance->getRewarded, 25);
  const int coins = GlobalValue::SavedCoins();
  Tap("WatchButton");
  Frames(2);
  EXPECT_TRUE(service->screen()->isOpen());
  // The video runs for 1 s and closes without a tap, so 1.5 s also leaves time for the payment.
  Seconds(1.5f);
  EXPECT_FALSE(service->screen()->isOpen());
  EXPECT_EQ(GlobalValue::SavedCoins(), coins + AdsManager::Instance->getRewarded);
  EXPECT_EQ(Heard("purchase"), 1);
}

}  // namespace
