#pragma once

#include <string>

#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"

class VideoAdItem;

namespace content {

/// The rewarded-video offers of the menus.
class AdOffersBuilder {
 public:
  AdOffersBuilder() = delete;

  /// A WATCH button at `position` that shows only while a video is ready, and above it, by
  /// `labelRise`, the label that reads the reward ("+5") or that no video is ready, as wide as
  /// `labelWidth` (its words shrink a little to keep to one line).
  static VideoAdItem& VideoOffer(rt::Transform& parent, const std::string& name, rt::Vector2 position,
                                 float labelRise, float labelWidth = 700.0f);
};

}  // namespace content
