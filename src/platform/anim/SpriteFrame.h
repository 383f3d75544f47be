#pragma once

#include <string>

namespace rt {

/// One picture of a clip: the sprite shown from `time` until the next frame starts.
struct SpriteFrame {
  /// Seconds from the start of the clip, at clip speed 1.
  float time = 0.0f;
  /// The name of the sprite a renderer looks up.
  std::string sprite{};
};

}  // namespace rt
