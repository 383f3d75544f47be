#pragma once

#include <functional>
#include <optional>

#include "game/ads/WatchAdResult.h"
#include "game/level/GameManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

/// The advertising coordinator: counts level ends and shows an interstitial every so many,
/// asks the chosen service for rewarded videos and pays for the watched ones. Lives for the
/// whole run; a second one made by a later scene removes itself at once.
///
/// Rewarded videos go one at a time. A request that is accepted ends in exactly one result,
/// told to the requester alone, in a later frame: Finished pays `getRewarded` coins (here,
/// once, also when the requester is gone by then), Skipped and Failed pay nothing. While a
/// request is pending no other is accepted and no video reads as ready.
class AdsManager : public rt::Behaviour {
 public:
  enum class AD_NETWORK {
    Video = 0,
    Mobile = 1,
  };
  /// The answer to one rewarded request: whether the video was watched, and the coins a
  /// watched video gives (already added to the saved coins when it was watched).
  using RewardedAdResult = std::function<void(bool isSuccess, int rewarded)>;

  AdsManager() { ticks_ = false; }

  static inline rt::Handle<AdsManager> Instance;

  AD_NETWORK rewardedUnit = AD_NETWORK::Video;
  int getRewarded = 5;
  AD_NETWORK adGameOverUnit = AD_NETWORK::Video;
  /// An interstitial is due at every this-many level ends.
  int showAdGameOverCounter = 1;
  /// Level ends since the last interstitial shown.
  int counter_gameOver = 0;
  /// A game over waits this long (scaled seconds) before its interstitial.
  float gameOverDelay = 0.8f;
  /// An interstitial that is due waits until the player leaves the level's result panel
  /// (LevelLeft), so it never comes before the result has been seen; off, it is shown at
  /// the level end itself. The counting is the same either way.
  bool interstitialAfterResult = false;

  /// A level ended in `state` (Success or GameOver). Each level counts once, however often
  /// it reports its end.
  void ShowNormalAd(GameManager::GameState state);
  void ResetCounter() { counter_gameOver = 0; }
  /// The player leaves the ended level (home, replay, next): an interstitial kept waiting
  /// for this is shown now. Nothing is waiting for a level that did not end, or for
  /// another level than the one counted.
  void LevelLeft();
  /// An interstitial is waiting for the player to leave the level's result panel.
  bool isInterstitialWaiting() const { return interstitialWaiting_; }
  /// A rewarded video of the chosen service can be shown now (none is pending).
  bool isRewardedAdReady() const;
  /// Asks for a rewarded video on behalf of `requester`, whose `onResult` hears the one
  /// result. False, with no result, while another request is pending.
  bool ShowRewardedAds(const rt::Object* requester = nullptr, RewardedAdResult onResult = {});
  bool isRewardedRequestPending() const { return pending_.has_value(); }
  /// No video is ready, but the chosen service is loading one: an offer reads "loading"
  /// rather than refusing.
  bool isRewardedAdLoading() const;
  /// The requester is going away: its pending request is still paid for, but it is told nothing.
  void Forget(const rt::Object* requester);
  void ShowMobileBanner(bool show);

  /// The services' answers; each ends the pending request of its service, if any.
  void MobileAdController_AdResult(bool isWatched);
  void VideoAdController_AdResult(WatchAdResult result);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Request {
    AD_NETWORK network;
    const rt::Object* requester;
    RewardedAdResult onResult;
  };

  /// The wrapper of `network` no longer exists (so it will never answer).
  static bool WrapperGone(AD_NETWORK network);
  rt::Routine CountAfter(float delay);
  void CountLevelEnd();
  void ShowInterstitial();
  void Finish(AD_NETWORK network, WatchAdResult result);

  std::optional<Request> pending_;
  /// The level whose end was counted last, so a second report of it is not counted.
  rt::Handle<GameManager> countedLevel_;
  bool interstitialWaiting_ = false;
  int videoSubscription_ = 0;
  int mobileSubscription_ = 0;
};
