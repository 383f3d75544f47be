#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

/// A sound: a name, a length and its samples (mono float, -1..1, at `sampleRate`). The game
/// makes its own sounds from small recipes, so nothing recorded ships with it.
class AudioClip {
 public:
  /// A clip with a length and no samples: it plays silently for that long.
  AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {}
  /// A clip of samples; its length is samples / sampleRate. A sample rate below 1 is bad
  /// data: logged, and the clip is empty.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  /// A clip whose samples are still being made (off the game thread): it has its final length,
  /// sampleCount / sampleRate, at once, so whatever the game times by it is the same as with
  /// the finished clip, and it plays nothing until Fill gives it its samples.
  static std::shared_ptr<AudioClip> Pending(std::string name, size_t sampleCount, int sampleRate);
  /// False for a pending clip until Fill.
  bool ready() const { return ready_; }
  /// Gives a pending clip its samples, on the game thread. More or fewer than the clip said it
  /// would have are cut or padded with silence, so its length does not change.
  void Fill(std::vector<float> samples);

  const std::string& name() const { return name_; }
  /// Length in seconds.
  float length() const { return length_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  /// Unique per constructed clip for the whole run (never reused), so a backend can cache
  /// what it derives from a clip without being fooled by a new clip at an old address.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  float length_ = 0.0f;
  std::vector<float> samples_;
  int sampleRate_ = 44100;
  size_t pendingCount_ = 0;
  bool ready_ = true;
  std::uint64_t id_ = NextId();

  static std::uint64_t NextId();
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rt
