// A busy fight as the game plays it, mixed as a device would hear it: level 12 with the
// built-in player (archers, boosts, spells and a crowd of enemies), captured by the recording
// backend through the runtime's mix bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "content/GameContent.h"
#include "game/level/FreshSaveFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Runtime.h"

namespace {

double Db(double rms) { return 20.0 * std::log10(rms + 1e-12); }

double Rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

class FightMixTest : public testing_support::FreshSaveFixture {};

TEST_F(FightMixTest, ABusyFightNeverReachesMinusOneDbfsAndTheMusicStaysWithinEightDbOfTheEffects) {
  rt::SilentAudioBackend& heard = *runtime->System<rt::AudioSystem>().silent();
  heard.StartCapture();
  ASSERT_TRUE(content::GameContent::Register(*runtime));
  autoplay::AutoPlayer player{&input};
  runtime->SetInputSource(&player);
  ASSERT_TRUE(content::GameContent::Start(*runtime, 12));
  Seconds(45.0f);

  const rt::SilentAudioBackend::Capture& capture = heard.capture();
  const size_t second = static_cast<size_t>(capture.sampleRate);
  ASSERT_GE(capture.mix.size(), 40 * second);
  float peak = 0.0f;
  for (float v : capture.mix) peak = std::max(peak, std::fabs(v));

  // The busiest second: where the effects are loudest.
  size_t busiest = 0;
  double loudest = 0.0;
  for (size_t at = 0; at + second <= capture.effects.size(); at += second / 4) {
    const double rms = Rms(capture.effects, at, second);
    if (rms > loudest) loudest = rms, busiest = at;
  }
  const double effectsDb = Db(loudest);
  const double musicDb = Db(Rms(capture.music, busiest, second));
  std::printf("fight mix: peak %.2f dBFS; busiest second at %.2f s: effects %.1f dBFS RMS, music %.1f dBFS RMS\n",
              Db(peak), static_cast<double>(busiest) / static_cast<double>(second), effectsDb, musicDb);

  EXPECT_LT(Db(peak), -1.0);
  EXPECT_GT(effectsDb, -30.0) << "a fight is heard";
  EXPECT_GT(musicDb, -40.0) << "the level's music plays";
  EXPECT_LE(effectsDb - musicDb, 8.0);
}

}  // namespace
