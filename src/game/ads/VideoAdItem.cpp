/*
 * Polls AdsManager every frame to switch the button and choose the text, and passes a click on as
 * a request whose answer returns through a callback to play the sound.
 */
#include "game/ads/VideoAdItem.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "platform/core/GameObject.h"

void VideoAdItem::Update() {
  const bool ready = AdsManager::Instance && AdsManager::Instance->isRewardedAdReady();
  if (but) but->SetActive(ready);
  if (!rewardedTxt) return;
  if (ready) rewardedTxt->text = "+" + std::to_string(AdsManager::Instance->getRewarded);
  else if (AdsManager::Instance && AdsManager::Instance->isRewardedAdLoading()) rewardedTxt->SetKey(kLoading);
  else rewardedTxt->SetKey(kNoAd);
}

void VideoAdItem::WatchVideoAd() {
  if (!AdsManager::Instance) return;
  SoundManager::Click();
  // The callback captures a handle and tests it, so an answer that arrives after this offer is
  // gone does nothing.
  AdsManager::Instance->ShowRewardedAds(this, [self = rt::Handle<VideoAdItem>(this)](bool isSuccess, int rewarded) {
    if (self) self->AdsManager_AdResult(isSuccess, rewarded);
  });
}

void VideoAdItem::AdsManager_AdResult(bool isSuccess, int /*rewarded*/) {
  if (isSuccess && SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundPurchased);
}

void VideoAdItem::OnDestroy() {
  if (AdsManager::Instance) AdsManager::Instance->Forget(this);
}
