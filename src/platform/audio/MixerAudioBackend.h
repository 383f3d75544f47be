#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace rt {

/// Plays through the audio device with SDL_mixer: one-shots on any free channel, each
/// source's clip on a channel it holds until the clip stops. Clips are converted to the
/// device's format once and kept for the life of the backend.
class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the default audio device (initialising SDL's audio subsystem if nobody has).
  /// nullptr when there is no device; then the log says once that the game runs silent.
  static std::unique_ptr<AudioBackend> Create();
  /// Create without the log, so it may run on a thread of its own while the game thread
  /// uses no audio of SDL's: nullptr, with SDL's reason in `failure`, when there is no device.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& failure);
  /// What Create logs of what Open gave (game thread): the device's format, or once per run
  /// that the game runs silent and why.
  static void Announce(const MixerAudioBackend* opened, const std::string& failure);
  /// Halts every channel and closes the device. Destroy it before SDL_Quit.
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void PlayOneShot(const AudioClip& clip, float effectiveVolume) override;
  void StartClip(const AudioSource& source, const AudioClip& clip, bool loop, float effectiveVolume) override;
  void SetClipVolume(const AudioSource& source, float effectiveVolume) override;
  void StopClip(const AudioSource& source) override;
  PrepareAudioCall Preparer() const override;
  void Adopt(const AudioClip& clip, PreparedAudio prepared) override;

 private:
  MixerAudioBackend(bool ownsAudioSubsystem, int frequency, std::uint16_t format, int channels);

  struct CachedChunk {
    PreparedAudio bytes;  // owned here: the chunk only points at them
    Mix_Chunk* chunk = nullptr;
  };

  /// The clip in the device's format, converted on first use unless adopted before; nullptr
  /// for a clip without samples, one that cannot be converted, or one still pending (that
  /// one is not remembered: its samples come later).
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  /// Keeps `bytes` (whole frames in the device's format) as the chunk of a clip that has none.
  Mix_Chunk* KeepChunk(const AudioClip& clip, PreparedAudio bytes);
  /// A channel that plays nothing and is held by no source, adding channels when all are
  /// busy; -1 when the mixer refuses more.
  int FreeChannel();

  bool ownsAudioSubsystem_;
  int frequency_;
  std::uint16_t format_;
  int deviceChannels_;
  std::unordered_map<std::uint64_t, CachedChunk> chunks_;
  std::map<const AudioSource*, int> sourceChannels_;
  std::vector<bool> held_;  // per mixer channel: held by a source
};

}  // namespace rt
