#include "platform/audio/MixBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using rt::MixBus;

constexpr int kRate = 44100;

rt::AudioClipRef Sine(float seconds, float amplitude, int rate = kRate, float frequency = 440.0f) {
  std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(6.2831853f * frequency * static_cast<float>(i) / static_cast<float>(rate));
  return std::make_shared<rt::AudioClip>("sine", std::move(s), rate);
}

struct Rendered {
  std::vector<float> mix, music, effects;
};

Rendered Render(MixBus& bus, float seconds) {
  const auto frames = static_cast<size_t>(seconds * static_cast<float>(bus.sampleRate()));
  Rendered r{std::vector<float>(frames), std::vector<float>(frames), std::vector<float>(frames)};
  // In device-sized blocks, as the device asks for them.
  for (size_t at = 0; at < frames; at += 1024) {
    const size_t n = std::min<size_t>(1024, frames - at);
    bus.Render(r.mix.data() + at, n, 1, r.music.data() + at, r.effects.data() + at);
  }
  return r;
}

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float RmsDb(const std::vector<float>& s, size_t from = 0) {
  double sum = 0.0;
  for (size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(10.0 * std::log10(sum / static_cast<double>(s.size() - from) + 1e-20));
}

// Twelve effects at full volume would sum to about ten times full scale over music at the
// level the game's music has (-25 dBFS RMS): the mix stays under the ceiling, its groups add
// up to it, and the effects are held near the compressor's level instead of towering over the
// music.
TEST(MixBusTest, APileOfLoudEffectsStaysUnderTheCeilingAndNearTheMusic) {
  MixBus bus(kRate);
  bus.Start(Sine(4.0f, 0.16f, 22050, 220.0f), 0.5f, true, MixBus::Group::Music);
  for (int i = 0; i < 12; ++i) bus.Start(Sine(3.0f, 0.87f, kRate, 300.0f + 37.0f * i), 1.0f, false, MixBus::Group::Effects);
  Rendered r = Render(bus, 2.0f);

  EXPECT_LT(Peak(r.mix), MixBus::kCeiling + 1e-6f);
  for (size_t i = 0; i < r.mix.size(); i += 97) ASSERT_NEAR(r.mix[i], r.music[i] + r.effects[i], 1e-5f) << i;
  const size_t settled = static_cast<size_t>(0.2f * kRate);
  EXPECT_LT(RmsDb(r.effects, settled) - RmsDb(r.music, settled), 8.0f);
  EXPECT_GT(RmsDb(r.effects, settled), RmsDb(r.music, settled)) << "the fight is still heard over the music";
}

// Music is not compressed, so two full-scale beds in step would reach twice full scale: the
// limiter holds them under the ceiling, and lets go once they are gone.
TEST(MixBusTest, TheLimiterHoldsTheCeilingAndRecovers) {
  MixBus bus(kRate);
  rt::AudioClipRef bed = Sine(0.5f, 0.95f);
  bus.Start(bed, 1.0f, false, MixBus::Group::Music);
  bus.Start(bed, 1.0f, false, MixBus::Group::Music);
  Rendered r = Render(bus, 0.5f);
  EXPECT_LE(Peak(r.mix), MixBus::kCeiling);
  EXPECT_GT(Peak(r.mix), MixBus::kCeiling * 0.95f) << "held at the ceiling, not far below";
  Render(bus, 1.0f);
  bus.Start(Sine(0.2f, 0.5f), 1.0f, false, MixBus::Group::Music);
  r = Render(bus, 0.1f);
  EXPECT_NEAR(Peak(r.mix), 0.5f, 0.01f);
}

// One quiet effect is heard as it is, with the group's headroom only: neither the compressor
// nor the limiter touches it.
TEST(MixBusTest, AQuietEffectAndTheMusicPassUntouched) {
  MixBus bus(kRate);
  rt::AudioClipRef effect = Sine(0.5f, 0.2f);
  rt::AudioClipRef music = Sine(1.0f, 0.2f, kRate, 110.0f);
  bus.Start(effect, 0.5f, false, MixBus::Group::Effects);
  bus.Start(music, 0.5f, true, MixBus::Group::Music);
  Rendered r = Render(bus, 0.4f);
  for (size_t i = 0; i < r.mix.size(); i += 53) {
    ASSERT_NEAR(r.effects[i], effect->samples()[i] * 0.5f * MixBus::kEffectsHeadroom, 1e-4f) << i;
    ASSERT_NEAR(r.music[i], music->samples()[i] * 0.5f, 1e-4f) << i;
  }
}

// The same effect started again and again within a moment is one voice, as loud as that
// many unrelated sounds (not that many times as loud); later or different clips are voices
// of their own, and music never merges.
TEST(MixBusTest, OneClipStartedManyTimesAtOnceIsOneVoice) {
  MixBus bus(kRate);
  rt::AudioClipRef hit = Sine(0.5f, 0.5f);
  const MixBus::VoiceId first = bus.Start(hit, 0.2f, false, MixBus::Group::Effects);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bus.Start(hit, 0.2f, false, MixBus::Group::Effects), first);
  EXPECT_EQ(bus.voices(), 1u);
  Rendered r = Render(bus, 0.01f);
  EXPECT_NEAR(Peak(r.effects), 0.5f * 0.6f * MixBus::kEffectsHeadroom, 0.01f) << "three times one hit's 0.2";

  Render(bus, 0.05f);
  EXPECT_NE(bus.Start(hit, 0.2f, false, MixBus::Group::Effects), first);
  EXPECT_NE(bus.Start(Sine(0.5f, 0.5f), 0.2f, false, MixBus::Group::Effects), first);
  rt::AudioClipRef theme = Sine(1.0f, 0.5f);
  bus.Start(theme, 0.5f, true, MixBus::Group::Music);
  bus.Start(theme, 0.5f, true, MixBus::Group::Music);
  EXPECT_EQ(bus.voices(), 5u);
}

// A clip at half the bus's rate lasts as long as it says; a one-shot ends by itself, a loop
// goes on, and a voice at gain 0 keeps its place (muted music runs on).
TEST(MixBusTest, VoicesFollowTheirClipsRateEndAndLoop) {
  MixBus bus(kRate);
  bus.Start(Sine(0.25f, 0.5f, 22050), 1.0f, false, MixBus::Group::Effects);
  const MixBus::VoiceId loop = bus.Start(Sine(0.1f, 0.5f, 22050), 1.0f, true, MixBus::Group::Music);
  EXPECT_EQ(bus.Start(nullptr, 1.0f, false, MixBus::Group::Effects), 0u);
  EXPECT_EQ(bus.Start(std::make_shared<rt::AudioClip>("silent", 1.0f), 1.0f, false, MixBus::Group::Effects), 0u);
  EXPECT_EQ(bus.voices(), 2u);

  Rendered r = Render(bus, 0.2f);
  EXPECT_EQ(bus.voices(), 2u);
  EXPECT_GT(Peak(r.effects), 0.1f);
  r = Render(bus, 0.1f);
  EXPECT_EQ(bus.voices(), 1u) << "the quarter-second one-shot has ended";
  EXPECT_LT(Peak({r.effects.end() - 100, r.effects.end()}), 1e-6f);

  bus.SetGain(loop, 0.0f);
  r = Render(bus, 0.3f);
  EXPECT_EQ(bus.voices(), 1u);
  EXPECT_LT(Peak(r.music), 1e-6f);
  bus.SetGain(loop, 1.0f);
  r = Render(bus, 0.1f);
  EXPECT_GT(Peak(r.music), 0.4f);
  bus.Stop(loop);
  EXPECT_EQ(bus.voices(), 0u);
}

}  // namespace
