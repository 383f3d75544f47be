#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The factor of a one-pole smoother that covers about two thirds of a step in `seconds`.
float Smoothing(float seconds, int sampleRate) {
  return 1.0f - std::exp(-1.0f / (std::max(seconds, 1e-4f) * static_cast<float>(sampleRate)));
}

}  // namespace

MixBus::MixBus(int sampleRate)
    : sampleRate_(std::max(1, sampleRate)),
      level_(Smoothing(0.03f, sampleRate_)),
      duckAttack_(Smoothing(0.008f, sampleRate_)),
      duckRelease_(Smoothing(kDuckRelease, sampleRate_)),
      limiterRelease_(Smoothing(kLimiterRelease, sampleRate_)) {
  // A busy fight has a few dozen sounds at once: room for them is made now, not while the
  // device waits for its samples.
  voices_.reserve(128);
}

MixBus::VoiceId MixBus::Start(const AudioClipRef& clip, float gain, bool loop, Group group) {
  if (!clip || !clip->ready() || clip->samples().empty()) return 0;
  gain = std::clamp(gain, 0.0f, 1.0f);
  std::lock_guard lock(mutex_);
  if (group == Group::Effects) {
    const double recent = kMergeSeconds * clip->sampleRate();
    for (Voice& v : voices_)
      if (v.group == Group::Effects && v.clip == clip && v.position < recent) {
        v.gain = std::min(1.0f, std::sqrt(v.gain * v.gain + gain * gain));
        return v.id;
      }
  }
  Voice voice;
  voice.clip = clip;
  voice.step = static_cast<double>(clip->sampleRate()) / static_cast<double>(sampleRate_);
  voice.gain = gain;
  voice.loop = loop;
  voice.group = group;
  voice.id = nextId_++;
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

void MixBus::SetGain(VoiceId id, float gain) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == id) v.gain = std::clamp(gain, 0.0f, 1.0f);
}

void MixBus::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void MixBus::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

size_t MixBus::voices() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

bool MixBus::Pull(Voice& voice, float* into, size_t frames) {
  const std::vector<float>& s = voice.clip->samples();
  const double size = static_cast<double>(s.size());
  const size_t last = s.size() - 1;
  for (size_t i = 0; i < frames; ++i) {
    if (voice.position >= size) {
      if (!voice.loop) return false;
      voice.position = std::fmod(voice.position, size);
    }
    const size_t at = static_cast<size_t>(voice.position);
    const float frac = static_cast<float>(voice.position - static_cast<double>(at));
    // A loop's last sample leads back to its first; a one-shot's fades to its own end.
    const float next = at < last ? s[at + 1] : voice.loop ? s[0] : s[at];
    into[i] += voice.gain * (s[at] + (next - s[at]) * frac);
    voice.position += voice.step;
  }
  return voice.loop || voice.position < size;
}

void MixBus::Render(float* out, size_t frames, int channels, float* musicStem, float* effectsStem) {
  channels = std::max(1, channels);
  std::lock_guard lock(mutex_);
  music_.assign(frames, 0.0f);
  effects_.assign(frames, 0.0f);
  std::erase_if(voices_, [&](Voice& v) { return !Pull(v, v.group == Group::Music ? music_.data() : effects_.data(), frames); });

  const float thresholdDb = kDuckThresholdDb;
  const float slope = 1.0f - 1.0f / kDuckRatio;
  for (size_t i = 0; i < frames; ++i) {
    float e = effects_[i] * kEffectsHeadroom;
    const float square = e * e;
    // A true mean square over some 30 ms: a crowd of sounds reads as loud as it is, not as
    // loud as its highest crest. How fast the gain follows is the compressor's own matter.
    effectsLevel_ += (square - effectsLevel_) * level_;
    const float levelDb = 10.0f * std::log10(effectsLevel_ + 1e-12f);
    const float target = levelDb > thresholdDb ? std::pow(10.0f, -(levelDb - thresholdDb) * slope / 20.0f) : 1.0f;
    duckGain_ += (target - duckGain_) * (target < duckGain_ ? duckAttack_ : duckRelease_);
    e *= duckGain_;
    float m = music_[i];

    // The limiter takes at once whatever gain keeps this sample under the ceiling, and
    // recovers smoothly: no sample passes over it, and no pumping follows a lone peak.
    const float peak = std::fabs(m + e);
    limiterGain_ += (1.0f - limiterGain_) * limiterRelease_;
    if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
    m *= limiterGain_;
    e *= limiterGain_;
    const float mixed = std::clamp(m + e, -kCeiling, kCeiling);
    for (int c = 0; c < channels; ++c) out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = mixed;
    if (musicStem) musicStem[i] = m;
    if (effectsStem) effectsStem[i] = e;
  }
}

}  // namespace rt
