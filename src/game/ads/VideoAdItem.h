#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// A rewarded-video offer in a menu: its watch button shows while a video is ready, and a
/// watched video brings `getRewarded` coins. While a video is still loading the offer says
/// so instead of refusing.
class VideoAdItem : public rt::Behaviour {
 public:
  static constexpr const char* kNoAd = "offer.no_ad";
  static constexpr const char* kLoading = "offer.loading";

  /// The watch button.
  rt::Handle<rt::GameObject> but;
  rt::Handle<rt::Text> rewardedTxt;

  /// Bound to the button: asks for a video.
  void WatchVideoAd();
  /// The answer to this offer's request. The coins are added by the coordinator; here the
  /// purchase sound plays.
  void AdsManager_AdResult(bool isSuccess, int rewarded);

  void Update() override;
  void OnDestroy() override;
};
