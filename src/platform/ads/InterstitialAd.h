#pragma once

#include "platform/ads/AdEvent.h"

namespace rt {

/// A full-screen interstitial of the mobile advertising service, made by
/// MobileAdService::CreateInterstitial and owned by the game. One load gives one show; load
/// it again for the next. Destroying it silences its events, also those already on their way.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  /// Asks for an ad; onLoaded or onFailedToLoad follows.
  virtual void Load() = 0;
  virtual bool isLoaded() const = 0;
  /// Shows the loaded ad: onOpening, then onClosed when the viewer closes it; or
  /// onFailedToShow. Does nothing when none is loaded.
  virtual void Show() = 0;

  AdEvent<> onLoaded;
  AdEvent<> onFailedToLoad;
  AdEvent<> onOpening;
  AdEvent<> onClosed;
  AdEvent<> onFailedToShow;
};

}  // namespace rt
