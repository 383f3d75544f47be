#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace content {

/// The game's synthesised sounds, each rendered once per run on first use and shared by
/// every scene after that.
class SoundBank {
 public:
  SoundBank() = delete;

  /// The clip of a sound recipe; nullptr (with the recipe book's warning) for an unknown name.
  static rt::AudioClipRef Get(const std::string& name);
};

}  // namespace content
