#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"

namespace rt {

/// The mobile advertising service: banners, interstitials and rewarded videos from ad units
/// of one application. Game thread only; the ads' events reach the game thread through
/// MainThreadQueue, in a later frame than the call that caused them.
class MobileAdService {
 public:
  virtual ~MobileAdService() = default;

  /// Starts the service for an application; `onInitialized` runs once it is ready.
  virtual void Initialize(const std::string& appId, std::function<void()> onInitialized) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerView::Size size,
                                                   BannerView::Position position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

}  // namespace rt
