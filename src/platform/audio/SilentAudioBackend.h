#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rt {

/// Plays nothing and records every play, so tests can assert what was heard.
class SilentAudioBackend : public AudioBackend {
 public:
  struct Play {
    std::string clip;
    float volume;  // effective: source volume x scale, 0 when muted
    bool oneShot;
    bool loop;
  };

  void PlayOneShot(const AudioClip& clip, float effectiveVolume) override;
  void StartClip(const AudioSource& source, const AudioClip& clip, bool loop, float effectiveVolume) override;
  void SetClipVolume(const AudioSource& source, float effectiveVolume) override;
  void StopClip(const AudioSource& source) override;

  /// Every one-shot and clip start, in order.
  const std::vector<Play>& plays() const { return plays_; }
  /// How many recorded plays (one-shots and starts) have this clip name.
  int CountPlays(const std::string& clip) const;
  /// Forgets the recorded plays; what sources are playing now is kept.
  void Clear() { plays_.clear(); }

  /// What a source is playing now, with its current effective volume; nullptr when it
  /// plays nothing (never started, stopped, or ended).
  const Play* Current(const AudioSource& source) const;

 private:
  std::vector<Play> plays_;
  std::map<const AudioSource*, Play> current_;
};

}  // namespace rt
