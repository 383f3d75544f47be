#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRenderer.h"
#include "platform/audio/SilentAudioBackend.h"

namespace rt {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // The worker goes first: it may be making a clip that a delivery would hand to the backend.
  renderer_.reset();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  // Music set going before the device was opened would otherwise stay silent for the
  // rest of the scene; a clip that does not loop is short and is left to end unheard.
  for (auto& handle : playing_) {
    AudioSource* source = handle.Get();
    if (source && source->isPlaying() && source->playingLoop())
      backend_->StartClip(*source, source->playingClip(), true, source->effectiveVolume());
  }
}

SilentAudioBackend* AudioSystem::silent() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

const AudioClipRef* AudioSystem::FindKept(const std::string& name) const {
  auto it = kept_.find(name);
  return it == kept_.end() ? nullptr : &it->second;
}

void AudioSystem::Keep(const std::string& name, AudioClipRef clip) { kept_[name] = std::move(clip); }

AudioClipRef AudioSystem::RenderClip(const std::string& name, size_t sampleCount, int sampleRate,
                                     std::function<std::vector<float>()> make) {
  if (!renderOffThread_) {
    std::vector<float> samples = make();
    samples.resize(sampleCount, 0.0f);
    return std::make_shared<const AudioClip>(name, std::move(samples), sampleRate);
  }
  std::shared_ptr<AudioClip> clip = AudioClip::Pending(name, sampleCount, sampleRate);
  if (!renderer_) {
    renderer_ =
        std::make_unique<ClipRenderer>([this](const std::shared_ptr<AudioClip>& arrived, std::vector<float> samples) {
          Arrived(arrived, std::move(samples));
        });
  }
  renderer_->Render(clip, std::move(make));
  return clip;
}

void AudioSystem::Hurry(const AudioClip& clip) {
  if (renderer_ && !clip.ready()) renderer_->Hurry(clip);
}

size_t AudioSystem::pendingClips() const { return renderer_ ? renderer_->unfinished() : 0; }

void AudioSystem::Arrived(const std::shared_ptr<AudioClip>& clip, std::vector<float> samples) {
  clip->Fill(std::move(samples));
  // Music asked for while its clip was being made has played silently so far; it starts now
  // (a clip that does not loop is short and is left to end unheard, as with a new backend).
  // The recording backend heard it start already.
  if (silent()) return;
  for (auto& handle : playing_) {
    AudioSource* source = handle.Get();
    if (source && source->isPlaying() && source->playingLoop() && source->playingClip().get() == clip.get())
      backend_->StartClip(*source, source->playingClip(), true, source->effectiveVolume());
  }
}

void AudioSystem::SetGroupVolume(MixBus::Group group, float volume) {
  volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  (group == MixBus::Group::Music ? musicVolume_ : effectsVolume_) = volume;
  for (auto& handle : playing_) {
    AudioSource* source = handle.Get();
    if (source && source->isPlaying() && source->mixGroup == group)
      backend_->SetClipVolume(*source, source->effectiveVolume());
  }
}

void AudioSystem::Track(AudioSource& source) {
  if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.emplace_back(source);
}

void AudioSystem::Advance(float unscaledDeltaTime) {
  // At time scale 0 (pause) or 2 (fast play) the music goes on at its own speed, and a
  // source's time and end must match what is heard.
  for (size_t i = 0; i < playing_.size(); ++i)
    if (AudioSource* source = playing_[i].Get()) source->Advance(unscaledDeltaTime);
  std::erase_if(playing_, [](const Handle<AudioSource>& h) { return !h || !h->isPlaying(); });
  backend_->Advance(unscaledDeltaTime);
}

}  // namespace rt
