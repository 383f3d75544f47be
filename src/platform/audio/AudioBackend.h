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
};

}  // namespace rt
