#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/SpriteFrame.h"

namespace rt {

/// One animation: how long it runs, whether it loops, which sprite shows when, and the
/// events it fires as playback passes them. A plain record built by content code; the
/// controller that takes it puts its frames and events in time order.
struct AnimationClip {
  std::string name{};
  /// Seconds at speed 1; must be positive.
  float length = 1.0f;
  /// A looping clip starts over at its end; one that does not loop ends there.
  bool looping = false;
  /// Sprites in the order they show; each lasts until the next one starts.
  std::vector<SpriteFrame> frames{};
  std::vector<AnimationEvent> events{};

  /// A clip whose sprites follow one another at `framesPerSecond`; its length is the
  /// number of sprites divided by the rate. A rate that is not positive is logged and gives
  /// a clip of length 0, which no controller accepts.
  static AnimationClip AtFrameRate(std::string name, const std::vector<std::string>& sprites, float framesPerSecond,
                                   bool looping);

  /// The sprite showing `time` seconds into the clip (the first one before it starts); an
  /// empty name when the clip has no frames. Expects frames in time order.
  const std::string& SpriteAt(double time) const;
};

}  // namespace rt
