// The stand-in adverts drawn for real (offscreen when there is no display): the interstitial
// over a won level, and a rewarded video started from the shop's coin tab. Each screen is
// saved in the build folder (screenshots/ads-*.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "game/ads/AdsManager.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/Time.h"
#include "support/OffscreenWindow.h"

namespace {

using testing_support::OffscreenWindow;

// The screen size asked for by FORTRESS_SHOT_SIZE (800x360: a phone held sideways), 1280 x 720 without it.
std::pair<int, int> ShotSize() {
  int width = 1280, height = 720;
  if (const char* size = std::getenv("FORTRESS_SHOT_SIZE"))
    if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width < 64 || height < 64) width = 1280, height = 720;
  return {width, height};
}

class AdsVisual : public testing_support::MenusFixture {
 protected:
  AdsVisual() {
    rt::LocalAdSettings settings;  // the person closes and skips, as in the window
    settings.loadSeconds = 0.2f;
    service = std::make_unique<rt::LocalAdService>(settings);
    rt::AdServices::SetVideo(service.get());
    rt::AdServices::SetMobile(service.get());
  }
  void SetUp() override { ASSERT_TRUE(window.ok()); }

  OffscreenWindow::Picture Shoot(const std::string& name) {
    const auto folder = std::filesystem::path(FORTRESS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    return window.Shoot(folder / ("ads-" + name + ".png"));
  }
  // The panel's dark backdrop in the corners and its gold stripe: the advert covers the screen.
  void ExpectThePanel(const OffscreenWindow::Picture& picture) {
    ASSERT_NE(picture, nullptr);
    for (auto [x, y] : {std::pair{6.0f, 6.0f}, std::pair{1274.0f, 714.0f}, std::pair{6.0f, 714.0f}})
      EXPECT_TRUE(OffscreenWindow::Near(OffscreenWindow::At(picture, x, y), 13, 13, 18, 10)) << x << "," << y;
    EXPECT_TRUE(OffscreenWindow::Near(OffscreenWindow::At(picture, 640, 360 + 330), 242, 191, 26, 30));
  }
  bool RunUntilOpen(bool open, float seconds) {
    for (float t = 0; t < seconds && service->screen()->isOpen() != open; t += 1.0f / 60.0f) Frames(1);
    return service->screen()->isOpen() == open;
  }

  std::unique_ptr<rt::LocalAdService> service;
  OffscreenWindow window{*runtime, ShotSize().first, ShotSize().second};
};

TEST_F(AdsVisual, TheInterstitialAfterALevelEndAndARewardedVideoFromTheShop) {
  // The interstitial is due at the third level end and comes as the player leaves its
  // victory panel for the next level.
  GlobalValue::Run().levelPlaying = 1;
  Enter(content::PlayingScene::kName);
  for (int end = 1; end <= 3; ++end) {
    ASSERT_TRUE(RunUntilScene(content::PlayingScene::kName));
    Seconds(2.0f);
    GameManager::Instance->Victory();
    Seconds(4.5f);
    ASSERT_FALSE(service->screen()->isOpen());
    if (end == 3) Shoot("01-victory-before-the-interstitial");
    Tap("NextButton");
    if (end < 3) Frames(30);
  }
  ASSERT_TRUE(RunUntilOpen(true, 1.0f));
  Seconds(1.0f);
  ExpectThePanel(Shoot("02-interstitial-on-the-way-to-the-next-level"));
  EXPECT_EQ(rt::Time::timeScale(), 0.0f);
  Seconds(2.5f);
  Tap("Action");
  ASSERT_TRUE(RunUntilOpen(false, 0.5f));
  Seconds(2.0f);
  Shoot("02b-next-level-after-the-interstitial");

  Enter(content::MenuScene::kName);
  ASSERT_TRUE(RunUntilScene(content::MenuScene::kName));
  Tap("ShopButton");
  Frames(2);
  Tap("CoinTab");
  Seconds(0.5f);
  Shoot("03-shop-video-offer");
  const int coins = GlobalValue::SavedCoins();
  Tap("WatchButton");
  ASSERT_TRUE(RunUntilOpen(true, 0.5f));
  Seconds(3.0f);
  ExpectThePanel(Shoot("04-rewarded-video"));
  Seconds(6.0f);
  Shoot("05-rewarded-video-watched");
  Tap("Action");
  ASSERT_TRUE(RunUntilOpen(false, 0.5f));
  Frames(3);
  Shoot("06-shop-after-the-video");
  EXPECT_EQ(GlobalValue::SavedCoins(), coins + AdsManager::Instance->getRewarded);

  // Too few coins for the wall with a video ready: the popup offers it.
  GlobalValue::SavedCoins(0);
  Tap("UpgradeTab");
  Seconds(1.0f);
  Tap("BuyButton");
  Frames(2);
  Shoot("07-not-enough-coins-offer");
  EXPECT_NE(runtime->FindObject("NotEnoughCoinsPopup"), nullptr);
}

}  // namespace
