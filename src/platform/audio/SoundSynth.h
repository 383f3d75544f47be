#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

/// Renders simple synthesised voices into one mono buffer: an oscillator with a pitch
/// sweep, an envelope and an optional low-pass per voice. Noise comes from the synth's own
/// seeded stream, so the same voices give the same samples on every run and platform.
class SoundSynth {
 public:
  enum class Wave { Sine, Triangle, Square, Saw, Noise };

  /// One sounding voice. Every field has the default a plain tone needs.
  struct Voice {
    Wave wave = Wave::Sine;
    float start = 0.0f;         // seconds into the buffer
    float duration = 0.1f;      // seconds; silent afterwards
    float frequency = 440.0f;   // Hz at the start; for Noise, new random values per second
    float endFrequency = 0.0f;  // Hz at the end, swept exponentially; 0 keeps `frequency`
    float gain = 1.0f;
    float attack = 0.003f;      // seconds of linear rise
    float hold = 0.0f;          // seconds at full level after the attack
    float decay = 0.0f;         // time constant (s) of the exponential fall after the hold; 0 = none
    float release = 0.004f;     // seconds of linear fade before the end, so no voice clicks
    float duty = 0.5f;          // Square: the high part of each period
    float lowPass = 0.0f;       // Hz of a one-pole low-pass; 0 = none
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // fraction of the frequency
  };

  /// A silent buffer of `lengthSeconds`. With `wrap`, what sounds past the end goes on at
  /// the start, so a loop of the buffer has no seam.
  SoundSynth(float lengthSeconds, int sampleRate, std::uint32_t seed, bool wrap = false);

  /// How many samples a buffer of `lengthSeconds` at `sampleRate` holds.
  static size_t SampleCount(float lengthSeconds, int sampleRate);

  /// Mixes a voice in (parts outside the buffer are dropped unless wrapping).
  void Add(const Voice& voice);
  /// The samples, scaled so the loudest one is `peak` (a silent buffer stays silent).
  std::vector<float> Finish(float peak) const;

  int sampleRate() const { return sampleRate_; }
  /// Seconds one sample lasts.
  float step() const { return 1.0f / static_cast<float>(sampleRate_); }

 private:
  float NextNoise();

  int sampleRate_;
  bool wrap_;
  std::uint32_t noise_;
  std::vector<float> samples_;
};

}  // namespace rt
