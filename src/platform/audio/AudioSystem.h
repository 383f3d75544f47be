#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixBus.h"
#include "platform/core/Handle.h"

namespace rt {

class AudioSource;
class ClipRenderer;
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

  /// Whether RenderClip makes clips off the game thread. Off by default: a headless run or a
  /// test gets finished clips at once, as it asked for them; a window run turns it on, so no
  /// frame waits for a synthesised sound.
  void SetRenderOffThread(bool offThread) { renderOffThread_ = offThread; }
  bool renderOffThread() const { return renderOffThread_; }
  /// A clip of exactly `sampleCount` samples at `sampleRate`, made by `make`. Off the game
  /// thread, `make` runs on the audio's worker (so it may use only what it holds) together
  /// with the device backend's preparation of the samples, and the clip is pending until they
  /// arrive at the start of a later frame: played before, it is silent (music that plays
  /// then starts once it arrives). Otherwise `make` runs now and the clip is finished.
  AudioClipRef RenderClip(const std::string& name, size_t sampleCount, int sampleRate,
                          std::function<std::vector<float>()> make);
  /// Asks for a pending clip to be made before the clips asked for earlier.
  void Hurry(const AudioClip& clip);
  /// Clips RenderClip handed out pending whose samples have not arrived.
  size_t pendingClips() const;

  /// The player's volume of a mix group, 0..1 (1 unless set): every source of the group and,
  /// for the effects, every one-shot is heard at its own volume times this. A change reaches
  /// the clips that play at once. Kept for the runtime's life, across scene loads.
  void SetGroupVolume(MixBus::Group group, float volume);
  float groupVolume(MixBus::Group group) const {
    return group == MixBus::Group::Music ? musicVolume_ : effectsVolume_;
  }

  /// Called by AudioSource::Play: the source is advanced each frame while it plays.
  void Track(AudioSource& source);

  /// Advances every playing source by the frame's unscaled time: the device plays sound in
  /// real time whatever the time scale, so a source's time must follow real time too.
  void Advance(float unscaledDeltaTime);

 private:
  void Arrived(const std::shared_ptr<AudioClip>& clip, std::vector<float> samples);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Handle<AudioSource>> playing_;
  std::map<std::string, AudioClipRef> kept_;
  bool renderOffThread_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  // Made on first use; destroyed first (declared last), so no delivery outlives the rest.
  std::unique_ptr<ClipRenderer> renderer_;
};

}  // namespace rt
