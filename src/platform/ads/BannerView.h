#pragma once

#include "platform/ads/AdEvent.h"

namespace rt {

/// A banner of the mobile advertising service, made by MobileAdService::CreateBanner and
/// owned by the game. Destroying it removes it and silences its events.
class BannerView {
 public:
  enum class Size {
    /// The full width of the screen, the height the service chooses.
    SmartBanner,
  };
  enum class Position { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

  virtual ~BannerView() = default;
  /// Asks the service for a banner; onLoaded follows when one arrived.
  virtual void Load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool isVisible() const = 0;

  AdEvent<> onLoaded;
  AdEvent<> onFailedToLoad;
};

}  // namespace rt
