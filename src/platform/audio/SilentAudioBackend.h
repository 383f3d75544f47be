#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rt {

/// Plays nothing and records the plays, so tests can assert what was heard. The record is
/// bounded (a headless run of hours plays sounds all the time): it keeps at least the last
/// kKeptPlays plays; when it is full, the older half is forgotten at once.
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

  /// The record's room is made at once: a play never allocates.
  SilentAudioBackend() { plays_.reserve(2 * kKeptPlays); }

  void PlayOneShot(const AudioClip& clip, float effectiveVolume) override;
  void StartClip(const AudioSource& source, const AudioClip& clip, bool loop, float effectiveVolume) override;
  void SetClipVolume(const AudioSource& source, float effectiveVolume) override;
  void StopClip(const AudioSource& source) override;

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
  std::set<std::string, std::less<>> names_;
};

}  // namespace rt
