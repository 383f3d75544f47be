#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"

namespace rt {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  // Music set going before the device was opened would otherwise stay silent for the
  // rest of the scene; a clip that does not loop is short and is left to end unheard.
  for (auto& handle : playing_) {
    AudioSource* source = handle.Get();
    if (source && source->isPlaying() && source->playingLoop())
      backend_->StartClip(*source, *source->playingClip(), true, source->effectiveVolume());
  }
}

SilentAudioBackend* AudioSystem::silent() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

const AudioClipRef* AudioSystem::FindKept(const std::string& name) const {
  auto it = kept_.find(name);
  return it == kept_.end() ? nullptr : &it->second;
}

void AudioSystem::Keep(const std::string& name, AudioClipRef clip) { kept_[name] = std::move(clip); }

void AudioSystem::Track(AudioSource& source) {
  if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.emplace_back(source);
}

void AudioSystem::Advance(float unscaledDeltaTime) {
  // At time scale 0 (pause) or 2 (fast play) the music goes on at its own speed, and a
  // source's time and end must match what is heard.
  for (size_t i = 0; i < playing_.size(); ++i)
    if (AudioSource* source = playing_[i].Get()) source->Advance(unscaledDeltaTime);
  std::erase_if(playing_, [](const Handle<AudioSource>& h) { return !h || !h->isPlaying(); });
}

}  // namespace rt
