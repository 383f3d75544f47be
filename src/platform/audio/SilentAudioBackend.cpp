/*
 * Keeps two views of the same calls: a bounded list of plays with the clip and volume each source
 * has now, and, while a bus exists, a rendered mix. The held clips are tracked even without a bus,
 * which lets StartCapture restart them on a fresh one. From then on starts, volume changes and
 * stops are forwarded to the bus, and Advance turns elapsed time into samples.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioSource.h"

namespace rt {

void SilentAudioBackend::Record(Play play) {
  ++playCount_;
  // Dropping half at once keeps the cost of a play constant, and the vector keeps its
  // storage: a full record makes no allocation.
  if (plays_.size() >= 2 * kKeptPlays) plays_.erase(plays_.begin(), plays_.begin() + kKeptPlays);
  plays_.push_back(std::move(play));
}

std::string_view SilentAudioBackend::Name(const std::string& clip) {
  // Set nodes stay put when other names are added, so the views handed out earlier remain valid.
  auto it = names_.find(std::string_view(clip));
  if (it == names_.end()) it = names_.insert(clip).first;
  return *it;
}

SilentAudioBackend::SilentAudioBackend() { plays_.reserve(2 * kKeptPlays); }

SilentAudioBackend::~SilentAudioBackend() = default;

void SilentAudioBackend::PlayOneShot(const AudioClipRef& clip, float effectiveVolume) {
  Record({Name(clip->name()), effectiveVolume, true, false});
  if (bus_) bus_->Start(clip, effectiveVolume, false, MixBus::Group::Effects);
}

void SilentAudioBackend::StartClip(const AudioSource& source, const AudioClipRef& clip, bool loop,
                                   float effectiveVolume) {
  Play play{Name(clip->name()), effectiveVolume, false, loop};
  current_[&source] = play;
  Record(std::move(play));
  // A source seen for the first time gets an entry with voice 0 here. An older voice is stopped
  // before the entry is overwritten, because its id is lost afterwards.
  Held& held = held_[&source];
  if (bus_) bus_->Stop(held.voice);
  held = {clip, loop, source.mixGroup, effectiveVolume,
          bus_ ? bus_->Start(clip, effectiveVolume, loop, source.mixGroup) : 0};
}

void SilentAudioBackend::SetClipVolume(const AudioSource& source, float effectiveVolume) {
  auto it = current_.find(&source);
  if (it != current_.end()) it->second.volume = effectiveVolume;
  if (auto h = held_.find(&source); h != held_.end()) {
    // Stored even without a bus: StartCapture starts the clip at this volume.
    h->second.volume = effectiveVolume;
    if (bus_) bus_->SetGain(h->second.voice, effectiveVolume);
  }
}

void SilentAudioBackend::StopClip(const AudioSource& source) {
  current_.erase(&source);
  if (auto h = held_.find(&source); h != held_.end()) {
    if (bus_) bus_->Stop(h->second.voice);
    held_.erase(h);
  }
}

void SilentAudioBackend::StartCapture(int sampleRate) {
  bus_ = std::make_unique<MixBus>(sampleRate);
  capture_ = Capture{};
  capture_.sampleRate = bus_->sampleRate();
  captureDebt_ = 0.0;
  // Ids from an earlier bus mean nothing on the new one, so each held clip gets a new voice.
  // One-shots are not held and do not come back.
  for (auto& [source, held] : held_) held.voice = bus_->Start(held.clip, held.volume, held.loop, held.group);
}

void SilentAudioBackend::Advance(float unscaledSeconds) {
  if (!bus_ || unscaledSeconds <= 0.0f) return;
  captureDebt_ += static_cast<double>(unscaledSeconds) * capture_.sampleRate;
  // Only whole frames are rendered and the fraction is carried over: at 22050 Hz, steps of 1/60 s
  // are 367.5 frames each, giving 367 and then 368.
  const auto frames = static_cast<size_t>(captureDebt_);
  if (frames == 0) return;
  captureDebt_ -= static_cast<double>(frames);
  const size_t at = capture_.mix.size();
  capture_.mix.resize(at + frames);
  capture_.music.resize(at + frames);
  capture_.effects.resize(at + frames);
  bus_->Render(capture_.mix.data() + at, frames, 1, capture_.music.data() + at, capture_.effects.data() + at);
}

int SilentAudioBackend::CountPlays(std::string_view clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

const SilentAudioBackend::Play* SilentAudioBackend::Current(const AudioSource& source) const {
  auto it = current_.find(&source);
  return it == current_.end() ? nullptr : &it->second;
}

}  // namespace rt
