#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

/// The game's side of the mobile advertising service: a banner, interstitials and rewarded
/// videos, each from its ad unit. Lives for the whole run; a second one made by a later
/// scene removes itself at once.
class MobileAdController : public rt::Behaviour {
 public:
  /// Takes the application id and the ad units from the build settings.
  MobileAdController();

  static inline rt::Handle<MobileAdController> Instance;
  /// The end of each rewarded video this controller showed: exactly one per show it
  /// started, true when the reward was earned (the video ran to its end).
  static inline rt::AdEvent<bool> AdResult;

  bool useBanner = false;
  rt::BannerView::Position bannerPosition = rt::BannerView::Position::Bottom;
  std::string androidID, androidBanner, androidInters, androidVideo;
  std::string iosID, iosBanner, iosInters, iosVideo;
  std::unique_ptr<rt::BannerView> bannerView;
  std::unique_ptr<rt::InterstitialAd> interstitial;
  std::unique_ptr<rt::RewardedAd> rewardedAd;
  /// A load that found no ad is tried again after this many seconds, so ads come back.
  float reloadDelay = 5.0f;

  void RequestBanner();
  void ShowBanner(bool show);
  void RequestInterstitial();
  void LoadInterstitial();
  bool isInterstitialAdReady() const;
  bool ForceShowInterstitialAd();
  void RequestRewardedVideo();
  bool isRewardedVideoAdReady() const;
  /// A rewarded video was asked for and the service has not answered yet.
  bool isRewardedVideoAdLoading() const { return rewardedLoading_; }
  /// Shows the loaded rewarded video; whether it did (then exactly one result follows).
  bool WatchRewardedVideoAd();

  void HandleOnAdLoaded();
  void HandleOnAdOpening();
  void HandleOnAdClosed();
  void HandleVideoOnAdOpening();
  void HandleVideoOnAdClosed();
  void HandleUserEarnedReward();

  void OnCreate() override;
  void Start() override;

 private:
  /// The ids of the platform the game is built for (Android's on the desktop).
  const std::string& AppId() const;
  const std::string& BannerUnit() const;
  const std::string& InterstitialUnit() const;
  const std::string& VideoUnit() const;
  /// The rewarded video ended, watched or not.
  void EndVideo();
  bool videoShowing_ = false;
  bool rewardEarned_ = false;
  bool rewardedLoading_ = false;
};
