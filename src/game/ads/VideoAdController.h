#pragma once

#include <string>

#include "game/ads/WatchAdResult.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

/// The game's side of the video advertising service: interstitials from its default
/// placement and rewarded videos from one named placement. Lives for the whole run; a second
/// one made by a later scene removes itself at once.
class VideoAdController : public rt::Behaviour {
 public:
  /// Takes the game identifiers and the placement name from the build settings.
  VideoAdController();

  /// The result of each rewarded video this controller showed: exactly one per show it
  /// started, on the game thread.
  static inline rt::AdEvent<WatchAdResult> AdResult;
  static inline rt::Handle<VideoAdController> Instance;

  std::string ANDROID_GAME_ID;
  std::string IOS_GAME_ID;
  /// The placement rewarded videos come from.
  std::string rewardedPlacementId;
  bool isTestMode = true;
  /// No rewarded video of this service is under way.
  bool allowWatch = true;

  /// Shows an interstitial if one is ready.
  void ShowNormalAd();
  /// Shows an interstitial if one is ready and nothing else of the service is on; whether it did.
  bool ForceShowNormalAd();
  bool isRewardedAdReady();
  /// The rewarded placement is loading a video.
  bool isRewardedAdLoading() const;
  /// Starts a rewarded video; whether one was started (then exactly one result follows).
  bool ShowRewardVideo();
  bool ShowRewardedAd();
  /// The service's answer to a rewarded show.
  void HandleShowResult(rt::VideoAdService::ShowResult result);

  /// The identifier of the platform the game is built for (Android's on the desktop).
  const std::string& GameId() const;

  void OnCreate() override;
  void Start() override;

 private:
  /// The service, once it was initialised by this controller.
  rt::VideoAdService* service() const;
  bool initialized_ = false;
};
