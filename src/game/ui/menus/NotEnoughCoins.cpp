#include "game/ui/menus/NotEnoughCoins.h"

#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/ui/menus/ShopNotice.h"
#include "platform/core/GameObject.h"

void NotEnoughCoins::OnCreate() { Instance = this; }

void NotEnoughCoins::Start() {
  if (Panel) Panel->SetActive(false);
}

void NotEnoughCoins::ShowUp() {
  if (Panel) Panel->SetActive(true);
}

void NotEnoughCoins::Close() {
  if (Panel) Panel->SetActive(false);
}

void NotEnoughCoins::React() {
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundNotEnoughCoin);
  // A video on its way is offered too: the popup's offer reads "loading" until it is ready.
  if (AdsManager::Instance && Instance &&
      (AdsManager::Instance->isRewardedAdReady() || AdsManager::Instance->isRewardedAdLoading())) {
    Instance->ShowUp();
    return;
  }
  // Without a video to offer, a short line still says why the press bought nothing.
  if (ShopNotice::Instance) ShopNotice::Instance->Show(ShopNotice::kNotEnoughCoins);
}
