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

  /// The loudness every sound is brought to: the RMS of its loudest stretch of
  /// kLoudnessWindow seconds (the whole sound if shorter), in dB of full scale. No sample
  /// goes above kCeiling (-1.2 dBFS), so nothing clips after the player's volume too.
  static constexpr float kLoudnessDb = -13.0f;
  static constexpr float kLoudnessWindow = 0.1f;
  static constexpr float kCeiling = 0.87f;

  /// The RMS of the loudest kLoudnessWindow stretch of `samples` (linear, 0 for silence).
  static float Loudness(const std::vector<float>& samples, int rate);

  /// Renders the named sound (a few milliseconds for an effect, longer for music; render
  /// once at start and keep the clip). An unknown name logs a warning and gives nullptr.
  static rt::AudioClipRef MakeClip(const std::string& name);
  /// The named sound's samples, as MakeClip's clip holds them; empty for an unknown name.
  /// Touches nothing shared (it logs nothing), so it may run on any thread.
  static std::vector<float> Render(const std::string& name);
  /// How many samples the named sound has (0 for an unknown name), and at what rate, without
  /// rendering it.
  static size_t SampleCount(const std::string& name);
  static int SampleRate(const std::string& name);
  /// Every name MakeClip knows, in a fixed order.
  static std::vector<std::string> Names();
  /// Seconds the named sound lasts, without rendering it; 0 for an unknown name.
  static float Length(const std::string& name);
  /// Whether the named sound is made to loop (the music beds).
  static bool Loops(const std::string& name);
};

}  // namespace content
