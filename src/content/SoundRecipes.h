#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

/// The game's sounds, made by the project itself: each name is a small synthesis recipe
/// rendered into a clip when asked for. Rendering is deterministic (seeded noise), so a
/// clip is the same on every run. Music loops without a seam; effects are short.
class SoundRecipes {
 public:
  /// Effects keep their crisp tops at 44.1 kHz; the music beds, soft and long, are made at
  /// half that, which halves the time the game spends rendering at start.
  static constexpr int kSampleRate = 44100;
  static constexpr int kMusicRate = 22050;

  /// Renders the named sound (a few milliseconds for an effect, longer for music; render
  /// once at start and keep the clip). An unknown name logs a warning and gives nullptr.
  static rt::AudioClipRef MakeClip(const std::string& name);
  /// Every name MakeClip knows, in a fixed order.
  static std::vector<std::string> Names();
  /// Seconds the named sound lasts, without rendering it; 0 for an unknown name.
  static float Length(const std::string& name);
  /// Whether the named sound is made to loop (the music beds).
  static bool Loops(const std::string& name);
};

}  // namespace content
