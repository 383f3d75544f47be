#pragma once

#include "platform/audio/AudioClip.h"

namespace rt {

class AudioSource;

/// Where sound goes: SDL_mixer with a device, or the silent backend that records. A source
/// is known to the backend from StartClip until StopClip; the runtime stops every source's
/// clip before the source is destroyed.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A one-shot at its effective volume (0..1, mute already applied).
  virtual void PlayOneShot(const AudioClip& clip, float effectiveVolume) = 0;
  /// A source's clip starts (looping or not) at its effective volume, replacing the clip
  /// that source played.
  virtual void StartClip(const AudioSource& source, const AudioClip& clip, bool loop, float effectiveVolume) = 0;
  /// The effective volume of a playing source's clip changed (volume or mute).
  virtual void SetClipVolume(const AudioSource& source, float effectiveVolume) = 0;
  /// The source's clip stops (also when a clip that does not loop has ended by itself).
  virtual void StopClip(const AudioSource& source) = 0;
};

}  // namespace rt
