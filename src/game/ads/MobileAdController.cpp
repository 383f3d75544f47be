/*
 * Loads and shows a banner, interstitials and rewarded videos through the platform's mobile ad
 * service, and loads the next ad after one is used. Start creates the ads; from then on their
 * events drive reloads and retries. The interstitial object is kept and loaded again, while a
 * rewarded ad is replaced after its video. videoShowing_ ties the rewarded steps together:
 * WatchRewardedVideoAd sets it, and EndVideo clears it and raises AdResult.
 */
#include "game/ads/MobileAdController.h"

#include "game/level/GameManager.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/MobileAdService.h"
#include "platform/core/BuildPlatform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {

constexpr bool kIos = rt::kBuildForIos;

}  // namespace

MobileAdController::MobileAdController()
    : androidID(FORTRESS_ADS_MOBILE_APP_ID_ANDROID),
      androidBanner(FORTRESS_ADS_MOBILE_BANNER_ANDROID),
      androidInters(FORTRESS_ADS_MOBILE_INTERSTITIAL_ANDROID),
      androidVideo(FORTRESS_ADS_MOBILE_REWARDED_ANDROID),
      iosID(FORTRESS_ADS_MOBILE_APP_ID_IOS),
      iosBanner(FORTRESS_ADS_MOBILE_BANNER_IOS),
      iosInters(FORTRESS_ADS_MOBILE_INTERSTITIAL_IOS),
      iosVideo(FORTRESS_ADS_MOBILE_REWARDED_IOS) {
  ticks_ = false;
}

const std::string& MobileAdController::AppId() const { return kIos ? iosID : androidID; }
const std::string& MobileAdController::BannerUnit() const { return kIos ? iosBanner : androidBanner; }
const std::string& MobileAdController::InterstitialUnit() const { return kIos ? iosInters : androidInters; }
const std::string& MobileAdController::VideoUnit() const { return kIos ? iosVideo : androidVideo; }

void MobileAdController::OnCreate() {
  if (Instance && Instance.Get() != this) {
    rt::Destroy(gameObject());
    return;
  }
  Instance = this;
  if (!gameObject().transform().parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void MobileAdController::Start() {
  // A duplicate rejected in OnCreate must not create ads of its own.
  if (Instance.Get() != this) return;
  rt::MobileAdService* mobile = rt::AdServices::mobile();
  if (!mobile) return;
  mobile->Initialize(AppId(), [] {});
  if (useBanner) RequestBanner();
  RequestInterstitial();
  RequestRewardedVideo();
}

void MobileAdController::RequestBanner() {
  rt::MobileAdService* mobile = rt::AdServices::mobile();
  if (!mobile) return;
  bannerView = mobile->CreateBanner(BannerUnit(), rt::BannerView::Size::SmartBanner, bannerPosition);
  // Attached before Load, so a load that completes at once is still noticed.
  bannerView->onLoaded.Add([self = rt::Handle<MobileAdController>(this)] {
    if (self) self->HandleOnAdLoaded();
  });
  bannerView->Load();
}

void MobileAdController::ShowBanner(bool show) {
  if (!bannerView) return;
  if (show) bannerView->Show();
  else bannerView->Hide();
}

void MobileAdController::HandleOnAdLoaded() { ShowBanner(true); }

void MobileAdController::RequestInterstitial() {
  rt::MobileAdService* mobile = rt::AdServices::mobile();
  if (!mobile) return;
  interstitial = mobile->CreateInterstitial(InterstitialUnit());
  const rt::Handle<MobileAdController> self(this);
  interstitial->onOpening.Add([self] {
    if (self) self->HandleOnAdOpening();
  });
  interstitial->onClosed.Add([self] {
    if (self) self->HandleOnAdClosed();
  });
  interstitial->onFailedToLoad.Add([self] {
    // Retries have no limit: each failure schedules another load after reloadDelay, 5 seconds by
    // default. The handle is tested again then, as the controller may be gone.
    if (self) self->CallLater("LoadInterstitial", self->reloadDelay, [self] {
      if (self) self->LoadInterstitial();
    });
  });
  LoadInterstitial();
}

void MobileAdController::LoadInterstitial() {
  // Several paths lead here, so an ad that is already loaded is left alone.
  if (interstitial && !interstitial->isLoaded()) interstitial->Load();
}

bool MobileAdController::isInterstitialAdReady() const { return interstitial && interstitial->isLoaded(); }

bool MobileAdController::ForceShowInterstitialAd() {
  // Even a loaded interstitial is refused while a rewarded video is showing.
  if (!isInterstitialAdReady() || videoShowing_) return false;
  interstitial->Show();
  return true;
}

void MobileAdController::HandleOnAdOpening() {
  if (GameManager::Instance) GameManager::Instance->isWatchingAd = true;
}

void MobileAdController::HandleOnAdClosed() {
  LoadInterstitial();
  if (GameManager::Instance) GameManager::Instance->isWatchingAd = false;
}

void MobileAdController::RequestRewardedVideo() {
  rt::MobileAdService* mobile = rt::AdServices::mobile();
  if (!mobile) return;
  // The ad being replaced may be the one whose event is running: its events walk a copy of
  // their handlers, so letting it go here is safe.
  rewardedAd = mobile->CreateRewardedAd(VideoUnit());
  const rt::Handle<MobileAdController> self(this);
  rewardedAd->onOpening.Add([self] {
    if (self) self->HandleVideoOnAdOpening();
  });
  rewardedAd->onClosed.Add([self] {
    if (self) self->HandleVideoOnAdClosed();
  });
  rewardedAd->onUserEarnedReward.Add([self] {
    if (self) self->HandleUserEarnedReward();
  });
  // A failed show ends like a close, so a caller told true by WatchRewardedVideoAd still gets its
  // one AdResult.
  rewardedAd->onFailedToShow.Add([self] {
    if (self) self->HandleVideoOnAdClosed();
  });
  rewardedAd->onLoaded.Add([self] {
    if (self) self->rewardedLoading_ = false;
  });
  rewardedAd->onFailedToLoad.Add([self] {
    if (!self) return;
    self->rewardedLoading_ = false;
    // Unlike the interstitial's retry, this builds a new ad object and attaches the handlers
    // afresh.
    self->CallLater("RequestRewardedVideo", self->reloadDelay, [self] {
      if (self) self->RequestRewardedVideo();
    });
  });
  // Set before Load, so a load that ends at once can clear the flag without it being raised again
  // afterwards.
  rewardedLoading_ = true;
  rewardedAd->Load();
  LoadInterstitial();
}

bool MobileAdController::isRewardedVideoAdReady() const { return rewardedAd && rewardedAd->isLoaded(); }

bool MobileAdController::WatchRewardedVideoAd() {
  if (!isRewardedVideoAdReady() || videoShowing_) return false;
  // Both flags are set before Show, because events raised during it already rely on them, and an
  // earlier reward must not count for this video.
  videoShowing_ = true;
  rewardEarned_ = false;
  rewardedAd->Show();
  return true;
}

void MobileAdController::HandleVideoOnAdOpening() {}

void MobileAdController::HandleUserEarnedReward() {
  if (videoShowing_) rewardEarned_ = true;
}

void MobileAdController::HandleVideoOnAdClosed() { EndVideo(); }

void MobileAdController::EndVideo() {
  // Lets one call through per show: if a failed show and a close both arrive, the second finds the
  // flag down and raises nothing.
  if (!videoShowing_) return;
  // Copied because the flags are cleared before listeners run, and one of them may start the next
  // video. A reward followed by a close gives true; a close alone gives false.
  const bool earned = rewardEarned_;
  videoShowing_ = false;
  rewardEarned_ = false;
  // A fresh video for next time, then the one answer for this one.
  RequestRewardedVideo();
  AdResult.Raise(earned);
}
