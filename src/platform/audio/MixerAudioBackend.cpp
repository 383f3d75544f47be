#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace rt {

namespace {

// 1024 frames at 44.1 kHz is about 23 ms: short enough that a tap's sound feels immediate,
// long enough not to starve the device on a slow phone.
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

}  // namespace

std::unique_ptr<AudioBackend> MixerAudioBackend::Create() {
  std::string failure;
  std::unique_ptr<MixerAudioBackend> opened = Open(failure);
  Announce(opened.get(), failure);
  return opened;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& failure) {
  bool owns = false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
      return nullptr;
    }
    owns = true;
  }
  // Float samples are what the bus makes; a device that wants others gets them converted by
  // SDL.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, 2, kChunkFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    failure = Mix_GetError();
    if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);  // the format stays float: it may not change
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(owns, frequency, channels));
}

void MixerAudioBackend::Announce(const MixerAudioBackend* opened, const std::string& failure) {
  if (opened != nullptr) {
    Log::Info("Audio: " + std::to_string(opened->bus_.sampleRate()) + " Hz, " +
              std::to_string(opened->deviceChannels_) + " channels");
    return;
  }
  // Said once per run: the game may ask again (a second window, a test) and the answer
  // does not change.
  static bool said = false;
  if (!said) {
    said = true;
    Log::Warning("Audio: no audio device, running silent (" + failure + ")");
  }
}

MixerAudioBackend::MixerAudioBackend(bool ownsAudioSubsystem, int frequency, int channels)
    : ownsAudioSubsystem_(ownsAudioSubsystem), deviceChannels_(channels), bus_(frequency) {
  // Everything is mixed by the bus: SDL_mixer's own channels stay unused.
  Mix_AllocateChannels(0);
  Mix_HookMusic(&MixerAudioBackend::Fill, this);
}

MixerAudioBackend::~MixerAudioBackend() {
  // Once the hook is gone the device no longer reads the bus, which dies with this object.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Fill(void* self, std::uint8_t* stream, int length) {
  auto& backend = *static_cast<MixerAudioBackend*>(self);
  const int channels = std::max(1, backend.deviceChannels_);
  const auto frames = static_cast<size_t>(length) / (sizeof(float) * static_cast<size_t>(channels));
  backend.bus_.Render(reinterpret_cast<float*>(stream), frames, channels);
}

void MixerAudioBackend::PlayOneShot(const AudioClipRef& clip, float effectiveVolume) {
  bus_.Start(clip, effectiveVolume, false, MixBus::Group::Effects);
}

void MixerAudioBackend::StartClip(const AudioSource& source, const AudioClipRef& clip, bool loop,
                                  float effectiveVolume) {
  StopClip(source);
  if (MixBus::VoiceId voice = bus_.Start(clip, effectiveVolume, loop, source.mixGroup)) sourceVoices_[&source] = voice;
}

void MixerAudioBackend::SetClipVolume(const AudioSource& source, float effectiveVolume) {
  if (auto it = sourceVoices_.find(&source); it != sourceVoices_.end()) bus_.SetGain(it->second, effectiveVolume);
}

void MixerAudioBackend::StopClip(const AudioSource& source) {
  auto it = sourceVoices_.find(&source);
  if (it == sourceVoices_.end()) return;
  bus_.Stop(it->second);
  sourceVoices_.erase(it);
}

}  // namespace rt
