/*
 * Builds clips that have their samples at once or receive them later through Fill. The length is
 * settled at creation in both cases, so timing does not wait for samples.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

#include "platform/core/Log.h"

namespace rt {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  if (sampleRate_ < 1) {
    Log::Warning("Audio: clip \"" + name_ + "\" has sample rate " + std::to_string(sampleRate_) + ", using no samples");
    samples_.clear();
    sampleRate_ = 44100;
  }
  length_ = static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name, size_t sampleCount, int sampleRate) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, sampleRate);
  clip->pendingCount_ = sampleCount;
  // Divides by the clip's own rate, not the argument: the constructor has already replaced a rate
  // below 1 with 44100, so the divisor is never 0.
  clip->length_ = static_cast<float>(static_cast<double>(sampleCount) / clip->sampleRate_);
  clip->ready_ = false;
  return clip;
}

void AudioClip::Fill(std::vector<float> samples) {
  // Only the first Fill of a pending clip counts; a ready clip keeps what it has.
  if (ready_) return;
  samples.resize(pendingCount_, 0.0f);
  samples_ = std::move(samples);
  ready_ = true;
}

std::uint64_t AudioClip::NextId() {
  // Clips may be rendered off the game thread at start, so the counter is atomic.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rt
