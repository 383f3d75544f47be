#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rt {

/// The runtime's own mixer: every clip that plays is a voice, summed into one mono signal
/// and handed out as many channels as the device has. Voices belong to one of two groups:
///
/// - music, summed as it is;
/// - effects, brought down by kEffectsHeadroom and then through a compressor keyed on their
///   own level: while many effects overlap (a busy fight), the whole group is held near
///   kDuckThresholdDb, so the music underneath stays a few dB below them instead of being
///   buried, and a lone effect passes almost untouched.
///
/// The sum goes through a peak limiter that reacts at once and lets go over kLimiterRelease:
/// no sample leaves the bus at or above kCeiling, however many sounds overlap.
///
/// Game thread and device thread may meet here (voices start and change on one, Render runs on
/// the other): every operation takes the bus's lock. A voice holds its clip, so a clip lives
/// while it is heard.
class MixBus {
 public:
  enum class Group { Music, Effects };
  using VoiceId = std::uint64_t;

  /// -1.4 dBFS: what the limiter lets through at most.
  static constexpr float kCeiling = 0.85f;
  /// -6 dB on the effects group before it is compressed: two overlapping effects at full
  /// volume sum to about one.
  static constexpr float kEffectsHeadroom = 0.5f;
  /// The effects group's short-term level (RMS, dBFS) above which it is compressed...
  static constexpr float kDuckThresholdDb = -20.0f;
  /// ...by this ratio (6: every 6 dB more comes out as 1 dB more).
  static constexpr float kDuckRatio = 6.0f;
  static constexpr float kMergeSeconds = 0.03f;
  /// Seconds: how fast the compressor and the limiter let go once the sound thins out.
  static constexpr float kDuckRelease = 0.3f;
  static constexpr float kLimiterRelease = 0.15f;

  explicit MixBus(int sampleRate);

  int sampleRate() const { return sampleRate_; }

  /// Starts `clip` from its beginning at `gain` (0..1); 0 when there is nothing to hear (no
  /// clip, a pending clip, one without samples). An effect whose clip already started less
  /// than kMergeSeconds ago joins that voice instead, which grows as two unrelated sounds would
  /// (the root of the sum of the squared gains): ten arrows striking in one frame would
  /// otherwise add up in step, ten times as loud as one.
  VoiceId Start(const AudioClipRef& clip, float gain, bool loop, Group group);
  /// A voice's gain (0 keeps it running silently, as a muted source does); an unknown or
  /// ended voice is left alone.
  void SetGain(VoiceId id, float gain);
  void Stop(VoiceId id);
  void StopAll();
  /// Voices still sounding.
  size_t voices() const;

  /// Mixes the next `frames` frames into `out` (interleaved, `channels` copies of the mix).
  /// `musicStem` and `effectsStem`, when given (`frames` samples each), receive the two
  /// groups as they are in the mix: after the compressor and the limiter, so they add up to it.
  void Render(float* out, size_t frames, int channels, float* musicStem = nullptr, float* effectsStem = nullptr);

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    double position = 0.0;  // in the clip's samples
    double step = 1.0;      // clip samples per bus sample
    float gain = 1.0f;
    bool loop = false;
    Group group = Group::Effects;
  };

  // Adds the voice's next `frames` samples to `into`; false once a voice that does not loop
  // has ended.
  static bool Pull(Voice& voice, float* into, size_t frames);

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> music_;
  std::vector<float> effects_;
  VoiceId nextId_ = 1;
  // Per-sample smoothing factors, from the sample rate.
  float level_;
  float duckAttack_;
  float duckRelease_;
  float limiterRelease_;
  // The effects group's mean square, the compressor's gain and the limiter's gain.
  float effectsLevel_ = 0.0f;
  float duckGain_ = 1.0f;
  float limiterGain_ = 1.0f;
};

}  // namespace rt
