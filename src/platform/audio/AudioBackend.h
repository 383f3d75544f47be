#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rt {

class AudioSource;

/// A clip's samples as a device backend plays them (its own format), made ahead of the
/// clip's first play.
using PreparedAudio = std::vector<std::uint8_t>;
/// Makes PreparedAudio from a clip's samples and sample rate; empty when it cannot.
using PrepareAudioCall = std::function<PreparedAudio(const std::vector<float>& samples, int sampleRate)>;

/// Where sound goes: SDL_mixer with a device, or the silent backend that records. A source
/// is known to the backend from StartClip until StopClip; the runtime stops every source's
/// clip before the source is destroyed.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A one-shot at its effective volume (0..1, mute already applied), on the effects group.
  virtual void PlayOneShot(const AudioClipRef& clip, float effectiveVolume) = 0;
  /// A source's clip starts (looping or not) at its effective volume, replacing the clip
  /// that source played, on the source's mix group.
  virtual void StartClip(const AudioSource& source, const AudioClipRef& clip, bool loop, float effectiveVolume) = 0;
  /// The effective volume of a playing source's clip changed (volume or mute).
  virtual void SetClipVolume(const AudioSource& source, float effectiveVolume) = 0;
  /// The source's clip stops (also when a clip that does not loop has ended by itself).
  virtual void StopClip(const AudioSource& source) = 0;

  /// Called once a frame with the frame's unscaled time, after the sources have advanced: a
  /// backend that keeps its own clock (the recording one, while it captures) moves it on.
  virtual void Advance(float unscaledSeconds) { (void)unscaledSeconds; }

  /// The work this backend does on a clip's samples before it can play them (converting them
  /// to the device's format), as a call that may run on any thread: it holds copies of what
  /// it needs and touches nothing else. Empty when the backend plays the samples as they are.
  virtual PrepareAudioCall Preparer() const { return {}; }
  /// Takes what this backend's Preparer made of `clip`'s samples, so its first play costs no
  /// conversion. Game thread.
  virtual void Adopt(const AudioClip& clip, PreparedAudio prepared) { (void)clip, (void)prepared; }
};

}  // namespace rt
