#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Handle.h"

namespace rt {

class AudioSource;
class SilentAudioBackend;

/// The runtime's audio: holds the backend (silent and recording until a device backend is
/// set) and advances playing sources once a frame, after the after-every-frame hooks.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();

  AudioBackend& backend() { return *backend_; }
  /// Replaces the backend (owned); nullptr installs a fresh silent one, so callers can pass
  /// a device backend's Create() straight in. Looping clips that play (music) start again
  /// on the new backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// The recording backend when that is the one in use, else nullptr.
  SilentAudioBackend* silent();

  /// Clips kept by name for this run, so a clip that is costly to make (a synthesised
  /// sound) is made once per runtime and shared by every scene, and a new runtime starts
  /// without them. nullptr when nothing is kept under the name; a kept nullptr (a name
  /// known to give no clip) is found as a kept entry.
  const AudioClipRef* FindKept(const std::string& name) const;
  void Keep(const std::string& name, AudioClipRef clip);

  /// Called by AudioSource::Play: the source is advanced each frame while it plays.
  void Track(AudioSource& source);

  /// Advances every playing source by the frame's unscaled time: the device plays sound in
  /// real time whatever the time scale, so a source's time must follow real time too.
  void Advance(float unscaledDeltaTime);

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Handle<AudioSource>> playing_;
  std::map<std::string, AudioClipRef> kept_;
};

}  // namespace rt
