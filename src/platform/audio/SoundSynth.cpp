#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

SoundSynth::SoundSynth(float lengthSeconds, int sampleRate, std::uint32_t seed, bool wrap)
    : sampleRate_(sampleRate), wrap_(wrap), noise_(seed == 0 ? 0x9e3779b9u : seed) {
  samples_.assign(SampleCount(lengthSeconds, sampleRate), 0.0f);
}

size_t SoundSynth::SampleCount(float lengthSeconds, int sampleRate) {
  return static_cast<size_t>(std::lround(std::max(0.0f, lengthSeconds) * static_cast<float>(std::max(0, sampleRate))));
}

float SoundSynth::NextNoise() {
  // xorshift32: small, fast, and the same on every platform, unlike std distributions.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void SoundSynth::Add(const Voice& v) {
  const long total = static_cast<long>(samples_.size());
  if (total == 0 || v.duration <= 0.0f) return;
  const double rate = sampleRate_;
  const long first = std::lround(v.start * rate);
  const long count = std::lround(v.duration * rate);
  const double sweep = v.endFrequency > 0.0f && v.frequency > 0.0f ? std::log(v.endFrequency / v.frequency) : 0.0;
  const double lowPassK = v.lowPass > 0.0f ? 1.0 - std::exp(-kTwoPi * v.lowPass / rate) : 1.0;

  // The sweep and the decay are products of a constant per-sample factor: the same curves
  // as exp() of time, without two exp() per sample; the music beds are seconds of voices.
  const double sweepStep = std::exp(sweep / (v.duration * rate));
  const double decayStep = v.decay > 0.0f ? std::exp(-1.0 / (v.decay * rate)) : 1.0;
  double f = v.frequency;
  double decayLevel = 1.0;
  double phase = 0.0;
  double filtered = 0.0;
  float held = NextNoise();
  const double dt = 1.0 / rate;
  long index = wrap_ ? ((first % total) + total) % total : first;
  for (long i = 0; i < count; ++i, ++index, f *= sweepStep) {
    if (wrap_ && index == total) index = 0;
    if (index < 0) continue;
    if (index >= total) break;

    const double t = static_cast<double>(i) * dt;
    double fi = f;
    if (v.vibratoRate > 0.0f) fi *= 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
    phase += fi * dt;
    const bool newCycle = phase >= 1.0;
    if (newCycle) phase -= std::floor(phase);
    const double p = phase;

    double x = 0.0;
    switch (v.wave) {
      case Wave::Sine:
        x = std::sin(kTwoPi * p);
        break;
      case Wave::Triangle:
        x = 4.0 * std::abs(p - 0.5) - 1.0;
        break;
      // Centred on zero whatever the duty, so a narrow square adds no offset that would
      // thump when its envelope opens and closes.
      case Wave::Square:
        x = (p < v.duty ? 1.0 : -1.0) + 1.0 - 2.0 * v.duty;
        break;
      case Wave::Saw:
        x = 2.0 * p - 1.0;
        break;
      case Wave::Noise:
        if (newCycle) held = NextNoise();
        x = held;
        break;
    }
    filtered += lowPassK * (x - filtered);

    double level = 1.0;
    if (t < v.attack)
      level = t / v.attack;
    else if (t > v.attack + v.hold)
      level = (decayLevel *= decayStep);
    const double left = v.duration - t;
    if (v.release > 0.0f && left < v.release) level *= left / v.release;

    samples_[static_cast<size_t>(index)] += static_cast<float>(filtered * level * v.gain);
  }
}

std::vector<float> SoundSynth::Finish(float peak) const {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  std::vector<float> out = samples_;
  if (loudest > 0.0f)
    for (float& s : out) s *= peak / loudest;
  return out;
}

}  // namespace rt
