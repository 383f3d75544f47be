#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace rt {
class Runtime;
}
class SoundManager;

namespace content {

/// The game's synthesised sounds (SoundRecipes), each rendered once per run on first use
/// and shared by every scene of that run; the runtime's audio keeps them, so a new runtime
/// renders its own.
class SoundBank {
 public:
  SoundBank() = delete;

  /// The clip of a sound recipe; nullptr (with the recipe book's warning) for an unknown name.
  static rt::AudioClipRef Get(const std::string& name);
  /// A scene's "SoundManager" with every sound of the game in place and `music` (a recipe
  /// name) as the scene's music.
  static SoundManager& BuildManager(rt::Runtime& runtime, const std::string& music);
};

}  // namespace content
