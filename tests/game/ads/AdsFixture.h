#pragma once

#include <memory>

#include "game/ads/AdsManager.h"
#include "game/ads/MobileAdController.h"
#include "game/ads/VideoAdController.h"
#include "game/level/FreshSaveFixture.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace testing_support {

/// A fresh runtime and save with the stand-in ad service (short timings) as both services,
/// and the coordinator and both wrappers made and started.
class AdsFixture : public FreshSaveFixture {
 protected:
  AdsFixture() {
    rt::LocalAdSettings settings;
    settings.outcome = rt::LocalAdSettings::Outcome::Finish;
    settings.loadSeconds = 0.2f;
    settings.retrySeconds = 0.5f;
    settings.interstitialCloseAfter = 1.0f;
    settings.rewardedLength = 2.0f;
    settings.rewardedSkipAfter = 0.5f;
    service = std::make_unique<rt::LocalAdService>(settings);
    rt::AdServices::SetVideo(service.get());
    rt::AdServices::SetMobile(service.get());
    ads = &Object("AdsManager").AddComponent<AdsManager>();
    video = &Object("VideoAdController").AddComponent<VideoAdController>();
    mobile = &Object("MobileAdController").AddComponent<MobileAdController>();
    mobile->reloadDelay = 0.5f;
    Frames(1);
  }
  ~AdsFixture() override {
    runtime.reset();
    service.reset();
  }

  /// Frames until `done` holds, at most `seconds` of unscaled time.
  template <class Done>
  bool RunUntil(Done done, float seconds = 10.0f) {
    const float end = rt::Time::realtimeSinceStartup() + seconds;
    while (!done() && rt::Time::realtimeSinceStartup() < end) Frames(1);
    return done();
  }
  bool Showing() { return service->screen()->isOpen(); }
  /// Lets an open advert end by itself and its answers arrive.
  void RunOutTheAdvert() {
    RunUntil([&] { return !Showing(); }, 5.0f);
    Frames(2);
  }

  std::unique_ptr<rt::LocalAdService> service;
  AdsManager* ads = nullptr;
  VideoAdController* video = nullptr;
  MobileAdController* mobile = nullptr;
};

}  // namespace testing_support
