#include "game/ads/VideoAdController.h"

#include "platform/ads/AdServices.h"
#include "platform/core/BuildPlatform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

constexpr bool kIos = rt::kBuildForIos;

}  // namespace

VideoAdController::VideoAdController()
    : ANDROID_GAME_ID(FORTRESS_ADS_VIDEO_GAME_ID_ANDROID),
      IOS_GAME_ID(FORTRESS_ADS_VIDEO_GAME_ID_IOS),
      rewardedPlacementId(kIos ? FORTRESS_ADS_VIDEO_REWARDED_PLACEMENT_IOS : FORTRESS_ADS_VIDEO_REWARDED_PLACEMENT_ANDROID) {
  ticks_ = false;
}

const std::string& VideoAdController::GameId() const { return kIos ? IOS_GAME_ID : ANDROID_GAME_ID; }

void VideoAdController::OnCreate() {
  if (Instance && Instance.Get() != this) {
    rt::Destroy(gameObject());
    return;
  }
  Instance = this;
  // A controller under a parent is not marked to persist here, so how long it lives depends on
  // that parent.
  if (!gameObject().transform().parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void VideoAdController::Start() {
  if (Instance.Get() != this) return;
  rt::VideoAdService* video = rt::AdServices::video();
  if (!video || !video->isSupported()) return;
  video->Initialize(GameId(), isTestMode);
  initialized_ = true;
  // Asked for now, so a video is ready by the time an offer shows (asking about a placement
  // makes the service load it).
  video->IsReady(rewardedPlacementId);
}

rt::VideoAdService* VideoAdController::service() const { return initialized_ ? rt::AdServices::video() : nullptr; }

void VideoAdController::ShowNormalAd() { ForceShowNormalAd(); }

bool VideoAdController::ForceShowNormalAd() {
  rt::VideoAdService* video = service();
  // An interstitial over a rewarded video would take the place of the video's answer.
  if (!video || video->isShowing() || !video->IsReady()) return false;
  video->Show();
  return true;
}

bool VideoAdController::isRewardedAdReady() {
  rt::VideoAdService* video = service();
  return video && video->IsReady(rewardedPlacementId);
}

bool VideoAdController::isRewardedAdLoading() const {
  const rt::VideoAdService* video = service();
  return video && video->IsLoading(rewardedPlacementId);
}

bool VideoAdController::ShowRewardVideo() { return ShowRewardedAd(); }

bool VideoAdController::ShowRewardedAd() {
  rt::VideoAdService* video = service();
  // Nothing started, nothing held: allowWatch stays as it is, and no answer is owed.
  if (!allowWatch || !video || video->isShowing() || !video->IsReady(rewardedPlacementId)) return false;
  // Closed before Show: if the answer came during the call, clearing the flag afterwards would
  // undo the reopening and block all later videos.
  allowWatch = false;
  video->Show(rewardedPlacementId, [self = rt::Handle<VideoAdController>(this)](rt::VideoAdService::ShowResult result) {
    if (self) self->HandleShowResult(result);
  });
  return true;
}

void VideoAdController::HandleShowResult(rt::VideoAdService::ShowResult result) {
  // Open again before the result is told, so a listener may ask for the next video at once.
  allowWatch = true;
  // The next video is asked for as soon as this one is used.
  if (rt::VideoAdService* video = service()) video->IsReady(rewardedPlacementId);
  switch (result) {
    case rt::VideoAdService::ShowResult::Finished:
      rt::Log::Info("The ad was successfully shown.");
      AdResult.Raise(WatchAdResult::Finished);
      break;
    case rt::VideoAdService::ShowResult::Skipped:
      rt::Log::Info("The ad was skipped before reaching the end.");
      AdResult.Raise(WatchAdResult::Skipped);
      break;
    case rt::VideoAdService::ShowResult::Failed:
      rt::Log::Error("The ad failed to be shown.");
      AdResult.Raise(WatchAdResult::Failed);
      break;
  }
}
