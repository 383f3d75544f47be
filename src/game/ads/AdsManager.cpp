/*
 * Decides when an interstitial is due and runs rewarded videos one at a time, through whichever of
 * two ad wrappers is configured. A level end enters at ShowNormalAd, is counted at once or after a
 * delay, and leads to an interstitial directly or when LevelLeft is called. A rewarded request is
 * stored in pending_, and a wrapper's result, a failed start or a vanished wrapper all end in
 * Finish, which clears the request, pays and calls the requester back.
 */
#include "game/ads/AdsManager.h"

#include <string>
#include <utility>

#include "game/ads/MobileAdController.h"
#include "game/ads/VideoAdController.h"
#include "game/level/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"

namespace {

const char* ServiceName(AdsManager::AD_NETWORK network) {
  return network == AdsManager::AD_NETWORK::Mobile ? "mobile" : "video";
}

const char* ResultName(WatchAdResult result) {
  switch (result) {
    case WatchAdResult::Finished: return "finished";
    case WatchAdResult::Skipped: return "skipped";
    case WatchAdResult::Failed: return "failed";
  }
  return "failed";
}

}  // namespace

void AdsManager::OnCreate() {
  // A duplicate returns before subscribing; otherwise two coordinators would hear each result, and
  // the one without a request would log a warning for it.
  if (Instance && Instance.Get() != this) {
    rt::Destroy(gameObject());
    return;
  }
  Instance = this;
  if (!gameObject().transform().parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
  // One subscription each for the whole life of the coordinator, so no request can leave
  // one behind; a result with no request waiting is dropped.
  const rt::Handle<AdsManager> self(this);
  videoSubscription_ = VideoAdController::AdResult.Add([self](WatchAdResult result) {
    if (self) self->VideoAdController_AdResult(result);
  });
  mobileSubscription_ = MobileAdController::AdResult.Add([self](bool isWatched) {
    if (self) self->MobileAdController_AdResult(isWatched);
  });
}

void AdsManager::OnDestroy() {
  VideoAdController::AdResult.Remove(std::exchange(videoSubscription_, 0));
  MobileAdController::AdResult.Remove(std::exchange(mobileSubscription_, 0));
}

void AdsManager::ShowNormalAd(GameManager::GameState state) {
  rt::Log::Info(std::string("SHOW NORMAL AD ") + GameManager::StateName(state));
  // The level is marked before any delay starts, so a second report during the wait is dropped
  // too. With no GameManager there is nothing to compare, and each call counts.
  if (GameManager::Instance) {
    if (countedLevel_ == GameManager::Instance) return;
    countedLevel_ = GameManager::Instance;
  }
  if (state == GameManager::GameState::GameOver && gameOverDelay > 0.0f) {
    StartRoutine(CountAfter(gameOverDelay));
  } else {
    CountLevelEnd();
  }
}

rt::Routine AdsManager::CountAfter(float delay) {
  co_await rt::WaitSeconds{delay};
  CountLevelEnd();
}

void AdsManager::CountLevelEnd() {
  counter_gameOver += 1;
  // The counter is reset only once an ad appears. With a threshold of 3, ends 1 and 2 return here;
  // if no ad is ready at 3, end 4 passes and tries again.
  if (counter_gameOver < showAdGameOverCounter) return;
  if (interstitialAfterResult) {
    interstitialWaiting_ = true;
    return;
  }
  ShowInterstitial();
}

void AdsManager::LevelLeft() {
  if (!interstitialWaiting_) return;
  // Cleared before the level check, so a wait left over from another level is dropped, not carried
  // on. The counter keeps its value, so the next counted end is due again unless it is reset.
  interstitialWaiting_ = false;
  // Waiting for the level that was counted only: a level reloaded meanwhile has not ended.
  if (countedLevel_ != GameManager::Instance) return;
  ShowInterstitial();
}

void AdsManager::ShowInterstitial() {
  bool shown = false;
  if (adGameOverUnit == AD_NETWORK::Mobile) {
    shown = MobileAdController::Instance && MobileAdController::Instance->ForceShowInterstitialAd();
  } else {
    shown = VideoAdController::Instance && VideoAdController::Instance->ForceShowNormalAd();
  }
  if (shown) counter_gameOver = 0;
  const int coins = GlobalValue::SavedCoins();
  rt::Trace::Emit("ad", {{"kind", "interstitial"},
                         {"service", ServiceName(adGameOverUnit)},
                         {"result", shown ? "shown" : "not_ready"},
                         {"coins_before", coins},
                         {"coins_after", coins}});
}

bool AdsManager::WrapperGone(AD_NETWORK network) {
  return network == AD_NETWORK::Mobile ? !MobileAdController::Instance : !VideoAdController::Instance;
}

bool AdsManager::isRewardedAdReady() const {
  // A pending request blocks only while its wrapper exists, because ShowRewardedAds ends an
  // orphaned one before taking the next. The wrapper tested is the request's own, which may differ
  // from the current rewardedUnit.
  if (pending_ && !WrapperGone(pending_->network)) return false;
  switch (rewardedUnit) {
    case AD_NETWORK::Video: return VideoAdController::Instance && VideoAdController::Instance->isRewardedAdReady();
    case AD_NETWORK::Mobile:
      return MobileAdController::Instance && MobileAdController::Instance->isRewardedVideoAdReady();
  }
  return false;
}

bool AdsManager::isRewardedAdLoading() const {
  if (pending_ && !WrapperGone(pending_->network)) return false;
  switch (rewardedUnit) {
    case AD_NETWORK::Video: return VideoAdController::Instance && VideoAdController::Instance->isRewardedAdLoading();
    case AD_NETWORK::Mobile:
      return MobileAdController::Instance && MobileAdController::Instance->isRewardedVideoAdLoading();
  }
  return false;
}

bool AdsManager::ShowRewardedAds(const rt::Object* requester, RewardedAdResult onResult) {
  // A wrapper that went away with a video on can no longer answer: its request ends here.
  if (pending_ && WrapperGone(pending_->network)) Finish(pending_->network, WatchAdResult::Failed);
  // Tested again because Finish runs the old requester's handler, which may already have placed a
  // new request.
  if (pending_) {
    rt::Log::Warning("A rewarded video is already on its way; the new request is refused.");
    return false;
  }
  // Kept as a copy, since rewardedUnit can change while the video plays and Finish accepts a
  // result only from the network that was asked.
  const AD_NETWORK network = rewardedUnit;
  // Stored before the wrapper is called, so a result raised during that call would find its
  // request.
  pending_ = Request{network, requester, std::move(onResult)};
  bool started = false;
  if (network == AD_NETWORK::Mobile) {
    started = MobileAdController::Instance && MobileAdController::Instance->WatchRewardedVideoAd();
  } else {
    started = VideoAdController::Instance && VideoAdController::Instance->ShowRewardVideo();
  }
  if (!started) {
    // No video could start (none ready): the request still gets its one answer, Failed, in
    // the next frame like every other answer.
    rt::MainThreadQueue::Post([self = rt::Handle<AdsManager>(this), network] {
      if (self) self->Finish(network, WatchAdResult::Failed);
    });
  }
  return true;
}

void AdsManager::Forget(const rt::Object* requester) {
  // Only the callback and requester are dropped; pending_ stays, so Finish can still pay. A null
  // requester matches nothing.
  if (pending_ && requester && pending_->requester == requester) {
    pending_->requester = nullptr;
    pending_->onResult = nullptr;
  }
}

void AdsManager::ShowMobileBanner(bool show) {
  if (MobileAdController::Instance) MobileAdController::Instance->ShowBanner(show);
}

void AdsManager::MobileAdController_AdResult(bool isWatched) {
  // This service tells only watched or not, so Failed for it comes from ShowRewardedAds alone.
  Finish(AD_NETWORK::Mobile, isWatched ? WatchAdResult::Finished : WatchAdResult::Skipped);
}

void AdsManager::VideoAdController_AdResult(WatchAdResult result) { Finish(AD_NETWORK::Video, result); }

void AdsManager::Finish(AD_NETWORK network, WatchAdResult result) {
  if (!pending_ || pending_->network != network) {
    rt::Log::Warning("A rewarded video ended with no request waiting for it; nothing is paid.");
    return;
  }
  // Cleared first: the requester may ask for the next video from its handler.
  Request request = std::move(*pending_);
  // Moving out of an optional leaves it engaged, so it reads as empty only after the reset.
  pending_.reset();
  const bool success = result == WatchAdResult::Finished;
  const int before = GlobalValue::SavedCoins();
  if (success) GlobalValue::SavedCoins(rt::Mathf::AddClamped(before, getRewarded));
  rt::Trace::Emit("ad", {{"kind", "rewarded"},
                         {"service", ServiceName(network)},
                         {"result", ResultName(result)},
                         {"coins_before", before},
                         {"coins_after", GlobalValue::SavedCoins()}});
  // Called last, with any coins already saved. The amount is passed on failure too, so handlers
  // must go by isSuccess.
  if (request.onResult) request.onResult(success, getRewarded);
}
