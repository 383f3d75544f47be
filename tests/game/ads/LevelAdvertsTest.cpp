// Adverts in and around levels, with the game's own content and the stand-in service: when
// the interstitial comes, what a reload under an open advert does, and how the video offers
// read while a video loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/LevelMenuBuilder.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "game/ads/AdsManager.h"
#include "game/ads/VideoAdItem.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {

class LevelAdvertsTest : public testing_support::MenusFixture {
 protected:
  // One service takes both roles and is set before a test enters a scene. The outcome stays at its
  // default, so the tests have to tap Action to close an advert.
  LevelAdvertsTest() {
    rt::LocalAdSettings settings;  // the person closes and skips
    settings.loadSeconds = 1.0f;
    settings.interstitialCloseAfter = 0.5f;
    settings.rewardedLength = 1.0f;
    settings.rewardedSkipAfter = 0.5f;
    service = std::make_unique<rt::LocalAdService>(settings);
    rt::AdServices::SetVideo(service.get());
    rt::AdServices::SetMobile(service.get());
  }
  // The runtime has to go while the service still exists. Members of this class are destroyed
  // before those of the base fixture, so without the reset the service would go first.
  ~LevelAdvertsTest() override { runtime.reset(); }

  bool Open() { return service->screen()->isOpen(); }
  bool RunUntilOpen(bool open, float seconds) {
    // Counts frames of a sixtieth of a second instead of reading the game clock, which stands
    // still under an open advert. A limit of 0.5 s is about 30 frames.
    for (float t = 0; t < seconds && Open() != open; t += 1.0f / 60.0f) Frames(1);
    return Open() == open;
  }
  bool PanelShown(const char* name) {
    const rt::GameObject* panel = runtime->FindObject(name);
    return panel && panel->activeInHierarchy();
  }
  // The popup must exist, since it is used unchecked; a popup without an offer gives an empty
  // text.
  std::string OfferText(const char* popup) {
    const rt::GameObject* offer = runtime->FindObject(popup)->FindChild("VideoOffer");
    return offer ? offer->GetComponent<VideoAdItem>()->rewardedTxt->text : "";
  }

  std::unique_ptr<rt::LocalAdService> service;
};

TEST_F(LevelAdvertsTest, AnInterstitialComesAtEveryThirdLevelEndOnlyWhenItsResultPanelIsLeft) {
  GlobalValue::Run().levelPlaying = 1;
  Enter(content::PlayingScene::kName);
  for (int end = 1; end <= 3; ++end) {
    SCOPED_TRACE("level end " + std::to_string(end));
    Seconds(1.5f);
    ASSERT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
    GameManager::Instance->Victory();
    Seconds(5.0f);
    EXPECT_TRUE(PanelShown(content::LevelMenuBuilder::kVictoryPanel));
    EXPECT_FALSE(Open()) << "never over a result not seen yet";
    Tap("NextButton");
    // Leaving the panel is what brings the advert. For ends 1 and 2 the full half second passes
    // with nothing open, and only end 3 gives true.
    EXPECT_EQ(RunUntilOpen(true, 0.5f), end == 3);
    if (end == 3) {
      // An interstitial can be closed after 0.5 s, so the tap on Action waits a little longer than
      // that.
      Seconds(0.6f);
      Tap("Action");
      ASSERT_TRUE(RunUntilOpen(false, 0.5f));
    }
    ASSERT_TRUE(RunUntilScene(content::PlayingScene::kName));
    Frames(30);
  }
  EXPECT_EQ(service->shownCount(), 1);
  EXPECT_EQ(AdsManager::Instance->counter_gameOver, 0);
}

TEST_F(LevelAdvertsTest, ALevelReloadedUnderAnOpenAdvertStaysPausedUntilItCloses) {
  GlobalValue::Run().levelPlaying = 1;
  Enter(content::PlayingScene::kName);
  Seconds(1.5f);
  // Up to 120 frames, about 2 s, for a video that takes 1 s to load.
  for (int i = 0; i < 120 && !AdsManager::Instance->isRewardedAdReady(); ++i) Frames(1);
  ASSERT_TRUE(AdsManager::Instance->ShowRewardedAds());
  ASSERT_TRUE(RunUntilOpen(true, 0.5f));
  // A handle can still be asked whether its object exists after the reload has destroyed it, which
  // a plain pointer could not answer.
  const rt::Handle<GameManager> before = GameManager::Instance;
  input.TapKey(rt::Key::R);  // the developer's reload
  Frames(3);
  ASSERT_FALSE(before.Exists());
  ASSERT_TRUE(GameManager::Instance);
  const float clock = rt::Time::time();
  Seconds(2.0f);
  // Exact equality is right here: a stopped clock adds nothing, so the two readings are the same
  // value.
  EXPECT_EQ(rt::Time::time(), clock) << "the reloaded level waits under the advert";
  EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Menu);
  // The advert has been open for more than 2 s by now, past both its 0.5 s skip time and its 1 s
  // length.
  Tap("Action");
  ASSERT_TRUE(RunUntilOpen(false, 0.5f));
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  Seconds(1.5f);
  EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
}

TEST_F(LevelAdvertsTest, TheVideoIsAskedForAtStartAndAfterEachUseAndLoadingIsNoRefusal) {
  Enter(content::MenuScene::kName);
  GlobalValue::SavedCoins(0);
  Tap("ShopButton");
  Frames(2);
  Tap("UpgradeTab");
  Seconds(0.5f);
  // Too few coins for the wall half a second after start: the video is on its way.
  Tap("BuyButton");
  ASSERT_TRUE(PanelShown("NotEnoughCoinsPopup")) << "the video on its way is offered";
  EXPECT_EQ(OfferText("NotEnoughCoinsPopup"), "LOADING VIDEO...");
  EXPECT_EQ(runtime->FindObject("WatchButton"), nullptr);
  // With the half second before it this makes 1.1 s since the shop's tab was opened, just past the
  // 1 s of loading, so the text changes from loading to the reward.
  Seconds(0.6f);
  EXPECT_EQ(OfferText("NotEnoughCoinsPopup"), "+" + std::to_string(AdsManager::Instance->getRewarded));

  // Watched: the next one is asked for at once, and the offer says it is loading.
  Tap("WatchButton");
  ASSERT_TRUE(RunUntilOpen(true, 0.5f));
  // Longer than the 1 s video, so Action closes a watched video and does not skip it.
  Seconds(1.1f);
  Tap("Action");
  ASSERT_TRUE(RunUntilOpen(false, 0.5f));
  Frames(3);
  // The balance was set to 0 above and the wall was not bought, so it now equals exactly one
  // reward.
  EXPECT_EQ(GlobalValue::SavedCoins(), AdsManager::Instance->getRewarded);
  EXPECT_EQ(OfferText("NotEnoughCoinsPopup"), "LOADING VIDEO...");
  Seconds(1.1f);
  EXPECT_NE(runtime->FindObject("WatchButton"), nullptr);
}

}  // namespace
