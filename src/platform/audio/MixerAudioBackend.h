#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixBus.h"

namespace rt {

/// Plays through the audio device with SDL_mixer: SDL_mixer opens the device and calls back
/// for samples, and the runtime's own MixBus makes them (one-shots on the effects group, each
/// source's clip on its source's group), so what a device plays is what the recording
/// backend captures in tests.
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
  /// Stops the device's calls and closes it. Destroy it before SDL_Quit.
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void PlayOneShot(const AudioClipRef& clip, float effectiveVolume) override;
  void StartClip(const AudioSource& source, const AudioClipRef& clip, bool loop, float effectiveVolume) override;
  void SetClipVolume(const AudioSource& source, float effectiveVolume) override;
  void StopClip(const AudioSource& source) override;

  /// The voices sounding on the bus now.
  size_t voices() const { return bus_.voices(); }

 private:
  MixerAudioBackend(bool ownsAudioSubsystem, int frequency, int channels);
  /// SDL_mixer's call for the next samples, on the device's thread.
  static void Fill(void* self, std::uint8_t* stream, int length);

  bool ownsAudioSubsystem_;
  int deviceChannels_;
  MixBus bus_;
  std::map<const AudioSource*, MixBus::VoiceId> sourceVoices_;
};

}  // namespace rt
