#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// A gift button shown while a rewarded video is ready; a watched video brings
/// `getRewarded` coins. After a press it stays hidden for 2 seconds.
class GiftVideoAd : public rt::Behaviour {
 public:
  rt::Handle<rt::Text> rewardedTxt;
  rt::Handle<rt::GameObject> button;
  bool allowShow = true;

  /// Bound to the button: asks for a video.
  void WatchVideoAd();
  void AllowShow() { allowShow = true; }
  /// The answer to this button's request; the coins are added by the coordinator.
  void AdsManager_AdResult(bool isSuccess, int rewarded);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
