/*
 * Shows a button while a rewarded video can be watched, requests one through AdsManager on a
 * press, and plays a sound if it succeeds.
 */
#include "game/ads/GiftVideoAd.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "platform/core/GameObject.h"

void GiftVideoAd::Start() {
  if (AdsManager::Instance && rewardedTxt) rewardedTxt->text = std::to_string(AdsManager::Instance->getRewarded);
}

void GiftVideoAd::Update() {
  if (button) button->SetActive(allowShow && AdsManager::Instance && AdsManager::Instance->isRewardedAdReady());
}

void GiftVideoAd::WatchVideoAd() {
  SoundManager::Click();
  allowShow = false;
  if (AdsManager::Instance) {
    AdsManager::Instance->ShowRewardedAds(this, [self = rt::Handle<GiftVideoAd>(this)](bool isSuccess, int rewarded) {
      if (self) self->AdsManager_AdResult(isSuccess, rewarded);
    });
  }
  // Scheduled even when the request was refused, so the button can return; until then allowShow
  // keeps it hidden.
  CallLater("AllowShow", 2.0f, [this] { AllowShow(); });
}

void GiftVideoAd::AdsManager_AdResult(bool isSuccess, int /*rewarded*/) {
  if (isSuccess && SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundPurchased);
}

void GiftVideoAd::OnDestroy() {
  // Drops the callback but leaves the request to be paid.
  if (AdsManager::Instance) AdsManager::Instance->Forget(this);
}
