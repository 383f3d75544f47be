#pragma once

#include <memory>
#include <string>

#include "platform/ads/LocalAdScreen.h"
#include "platform/ads/LocalAdSettings.h"
#include "platform/ads/MobileAdService.h"
#include "platform/ads/VideoAdService.h"

namespace rt {

/// A stand-in for both advertising services that works without network and that a person
/// (and a test) can see: an ad becomes ready a moment after it is asked for, and showing one
/// opens LocalAdScreen's full-screen panel.
///
/// It answers from a thread of its own, as a real service does: whether a load found an ad,
/// whether a show could start, how it ended, are decided there and handed to the game thread
/// through MainThreadQueue. The game thread hands each request to that thread and waits
/// until it was taken up, so every answer is in the queue before the next frame starts: a
/// headless run with the same settings answers in the same frames every time, however fast
/// the machine is. Its timings count unscaled time, so loads go on while the game is paused.
///
/// Every placement name and ad unit is accepted; an empty one never loads. The video
/// service's default placement is "video"; each placement loads again after a show and asks
/// again `retrySeconds` after finding no ad. The mobile service's ads load once per Load.
/// Game thread only (but for its own thread).
class LocalAdService : public VideoAdService, public MobileAdService {
 public:
  /// Name of the video service's default placement, the interstitial.
  static constexpr const char* kDefaultPlacement = "video";

  explicit LocalAdService(LocalAdSettings settings = {});
  /// Stops its thread; answers still on their way are dropped.
  ~LocalAdService() override;
  LocalAdService(const LocalAdService&) = delete;
  LocalAdService& operator=(const LocalAdService&) = delete;

  const LocalAdSettings& settings() const;
  /// Changes how later loads and shows turn out (an advert already open keeps its own).
  void SetOutcome(LocalAdSettings::Outcome outcome);
  /// The panel on the current runtime, made on first use; nullptr without a runtime.
  LocalAdScreen* screen();
  /// Adverts shown so far (opened on the panel), of both services.
  int shownCount() const;
  /// The video service's game identifier and test flag, the mobile service's application id,
  /// as they were initialised.
  std::string videoGameId() const;
  bool testMode() const;
  std::string mobileAppId() const;

  // VideoAdService
  bool isSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady() const override;
  bool IsReady(const std::string& placementId) override;
  bool IsLoading(const std::string& placementId) const override;
  void Show() override;
  void Show(const std::string& placementId, ShowCallback callback) override;
  bool isShowing() const override;

  // MobileAdService
  void Initialize(const std::string& appId, std::function<void()> onInitialized) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerView::Size size,
                                           BannerView::Position position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace rt
