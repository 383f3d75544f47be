#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace rt {

namespace {

// 1024 frames at 44.1 kHz is about 23 ms: short enough that a tap's sound feels immediate,
// long enough not to starve the device on a slow phone.
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

int MixVolume(float effectiveVolume) {
  return static_cast<int>(std::lround(std::clamp(effectiveVolume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Mono float samples in the device's format, whole frames only; empty (with the reason in
// `error`) when SDL cannot convert them. Touches nothing shared, so it runs on any thread.
PreparedAudio Convert(const std::vector<float>& samples, int sampleRate, std::uint16_t format, int channels,
                      int frequency, std::string* error) {
  PreparedAudio bytes;
  if (samples.empty()) return bytes;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sampleRate, format, static_cast<Uint8>(channels), frequency) < 0) {
    if (error) *error = SDL_GetError();
    return bytes;
  }
  const size_t sourceBytes = samples.size() * sizeof(float);
  bytes.resize(sourceBytes * static_cast<size_t>(cvt.len_mult));
  float* out = reinterpret_cast<float*>(bytes.data());
  for (size_t i = 0; i < samples.size(); ++i) out[i] = std::clamp(samples[i], -1.0f, 1.0f);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(sourceBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = SDL_GetError();
    return {};
  }
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : sourceBytes;
  bytes.resize(converted - converted % frameBytes);
  return bytes;
}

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
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
    failure = Mix_GetError();
    if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(owns, frequency, format, channels));
}

void MixerAudioBackend::Announce(const MixerAudioBackend* opened, const std::string& failure) {
  if (opened != nullptr) {
    Log::Info("Audio: " + std::to_string(opened->frequency_) + " Hz, " + std::to_string(opened->deviceChannels_) +
              " channels");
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

MixerAudioBackend::MixerAudioBackend(bool ownsAudioSubsystem, int frequency, std::uint16_t format, int channels)
    : ownsAudioSubsystem_(ownsAudioSubsystem), frequency_(frequency), format_(format), deviceChannels_(channels) {
  held_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), false);
  // SDL chooses its sample converters on the first conversion asked of it, without a lock;
  // asked here, where the device is opened, before the audio's worker can convert a clip
  // (it gets this backend's Preparer only once the backend is in use).
  SDL_AudioCVT first;
  SDL_BuildAudioCVT(&first, AUDIO_F32SYS, 1, frequency_ / 2, format_, static_cast<Uint8>(deviceChannels_), frequency_);
}

MixerAudioBackend::~MixerAudioBackend() {
  // Nothing may still read a chunk's bytes once they are freed.
  Mix_HaltChannel(-1);
  for (auto& [id, cached] : chunks_) Mix_FreeChunk(cached.chunk);
  Mix_CloseAudio();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second.chunk;
  if (!clip.ready()) return nullptr;
  std::string error;
  PreparedAudio bytes = Convert(clip.samples(), clip.sampleRate(), format_, deviceChannels_, frequency_, &error);
  if (!error.empty()) Log::Warning("Audio: cannot convert clip \"" + clip.name() + "\" (" + error + ")");
  return KeepChunk(clip, std::move(bytes));  // a failed clip is remembered as nullptr
}

Mix_Chunk* MixerAudioBackend::KeepChunk(const AudioClip& clip, PreparedAudio bytes) {
  CachedChunk& cached = chunks_[clip.id()];  // new: callers looked it up first
  cached.bytes = std::move(bytes);
  if (!cached.bytes.empty())
    cached.chunk = Mix_QuickLoad_RAW(cached.bytes.data(), static_cast<Uint32>(cached.bytes.size()));
  return cached.chunk;
}

PrepareAudioCall MixerAudioBackend::Preparer() const {
  return [format = format_, channels = deviceChannels_, frequency = frequency_](const std::vector<float>& samples,
                                                                               int sampleRate) {
    return Convert(samples, sampleRate, format, channels, frequency, nullptr);
  };
}

void MixerAudioBackend::Adopt(const AudioClip& clip, PreparedAudio prepared) {
  // A chunk the backend made itself meanwhile may be playing: it stays.
  if (chunks_.count(clip.id()) != 0 || prepared.empty()) return;
  KeepChunk(clip, std::move(prepared));
}

int MixerAudioBackend::FreeChannel() {
  for (int ch = 0; ch < static_cast<int>(held_.size()); ++ch)
    if (!held_[static_cast<size_t>(ch)] && Mix_Playing(ch) == 0) return ch;
  int count = static_cast<int>(held_.size());
  if (count >= kMaxChannels) return -1;
  int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
  if (grown <= count) return -1;
  held_.resize(static_cast<size_t>(grown), false);
  return count;
}

void MixerAudioBackend::PlayOneShot(const AudioClip& clip, float effectiveVolume) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int ch = FreeChannel();
  if (ch < 0) return;  // hundreds of sounds at once: one more is not missed
  // The volume is set before the channel starts, so no buffer is mixed at the old one.
  Mix_Volume(ch, MixVolume(effectiveVolume));
  Mix_PlayChannel(ch, chunk, 0);
}

void MixerAudioBackend::StartClip(const AudioSource& source, const AudioClip& clip, bool loop, float effectiveVolume) {
  StopClip(source);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int ch = FreeChannel();
  if (ch < 0) return;
  held_[static_cast<size_t>(ch)] = true;
  sourceChannels_[&source] = ch;
  Mix_Volume(ch, MixVolume(effectiveVolume));
  Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

void MixerAudioBackend::SetClipVolume(const AudioSource& source, float effectiveVolume) {
  if (auto it = sourceChannels_.find(&source); it != sourceChannels_.end())
    Mix_Volume(it->second, MixVolume(effectiveVolume));
}

void MixerAudioBackend::StopClip(const AudioSource& source) {
  auto it = sourceChannels_.find(&source);
  if (it == sourceChannels_.end()) return;
  Mix_HaltChannel(it->second);
  held_[static_cast<size_t>(it->second)] = false;
  sourceChannels_.erase(it);
}

}  // namespace rt
