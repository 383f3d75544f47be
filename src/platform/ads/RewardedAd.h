#pragma once

#include "platform/ads/AdEvent.h"

namespace rt {

/// A rewarded video of the mobile advertising service, made by MobileAdService::CreateRewardedAd
/// and owned by the game. One load gives one show. Destroying it silences its events, also
/// those already on their way.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  /// Asks for a video; onLoaded or onFailedToLoad follows.
  virtual void Load() = 0;
  virtual bool isLoaded() const = 0;
  /// Shows the loaded video: onOpening; onUserEarnedReward when it ran to its end; then
  /// onClosed. Or onFailedToShow alone. Does nothing when none is loaded.
  virtual void Show() = 0;

  AdEvent<> onLoaded;
  AdEvent<> onFailedToLoad;
  AdEvent<> onOpening;
  AdEvent<> onUserEarnedReward;
  AdEvent<> onClosed;
  AdEvent<> onFailedToShow;
};

}  // namespace rt
