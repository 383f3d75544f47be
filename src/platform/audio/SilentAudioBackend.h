#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixBus.h"

namespace rt {

/// Plays nothing and records the plays, so tests can assert what was heard. The record is
/// bounded (a headless run of hours plays sounds all the time): it keeps at least the last
/// kKeptPlays plays; when it is full, the older half is forgotten at once.
///
/// Asked to, it also captures what a device would have played: from StartCapture on, every
/// play goes through a MixBus of its own, rendered as the frames' unscaled time passes, so a
/// test can measure the mix (its peaks, and the music against the effects) without a device.
class SilentAudioBackend : public AudioBackend {
 public:
  static constexpr size_t kKeptPlays = 2048;

  struct Play {
    /// The clip's name, kept by the backend for as long as it lives (a play records no copy
    /// of it, so a headless frame full of sounds allocates nothing).
    std::string_view clip;
    float volume;  // effective: source volume x scale, 0 when muted
    bool oneShot;
    bool loop;
  };

  /// What was mixed since StartCapture: the mix and the two groups within it, one mono
  /// sample each per frame of the capture's rate.
  struct Capture {
    int sampleRate = 0;
    std::vector<float> mix;
    std::vector<float> music;
    std::vector<float> effects;
  };

  /// The record's room is made at once: a play never allocates.
  SilentAudioBackend();
  ~SilentAudioBackend() override;

  void PlayOneShot(const AudioClipRef& clip, float effectiveVolume) override;
  void StartClip(const AudioSource& source, const AudioClipRef& clip, bool loop, float effectiveVolume) override;
  void SetClipVolume(const AudioSource& source, float effectiveVolume) override;
  void StopClip(const AudioSource& source) override;
  /// While capturing: mixes `unscaledSeconds` more of sound.
  void Advance(float unscaledSeconds) override;

  /// Starts (or starts again, forgetting what was captured) capturing the mix at
  /// `sampleRate`. Clips that play already (music) are heard from their beginning.
  void StartCapture(int sampleRate = 44100);
  /// The capture so far; empty when none was started.
  const Capture& capture() const { return capture_; }
  bool capturing() const { return bus_ != nullptr; }

  /// The one-shots and clip starts, in order: all of them since the last Clear, or at least
  /// the last kKeptPlays.
  const std::vector<Play>& plays() const { return plays_; }
  /// How many recorded plays (one-shots and starts) have this clip name.
  int CountPlays(std::string_view clip) const;
  /// Forgets the recorded plays; what sources are playing now is kept.
  void Clear() { plays_.clear(); }
  /// Every one-shot and clip start since the backend was made, forgotten or not.
  long long playCount() const { return playCount_; }

  /// What a source is playing now, with its current effective volume; nullptr when it
  /// plays nothing (never started, stopped, or ended).
  const Play* Current(const AudioSource& source) const;

 private:
  void Record(Play play);
  /// The backend's own copy of a clip name, made at its first play.
  std::string_view Name(const std::string& clip);

  std::vector<Play> plays_;
  long long playCount_ = 0;
  std::map<const AudioSource*, Play> current_;
  // The clip each source plays, so a capture started later hears it; its voice on the bus.
  struct Held {
    AudioClipRef clip;
    bool loop = false;
    MixBus::Group group = MixBus::Group::Effects;
    float volume = 0.0f;
    MixBus::VoiceId voice = 0;
  };
  std::map<const AudioSource*, Held> held_;
  std::unique_ptr<MixBus> bus_;
  Capture capture_;
  double captureDebt_ = 0.0;  // frames of time passed not rendered yet
  std::set<std::string, std::less<>> names_;
};

}  // namespace rt
