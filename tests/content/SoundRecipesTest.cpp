#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/SoundBank.h"
#include "content/SoundRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

using content::SoundBank;
using content::SoundRecipes;
using rt::AudioClipRef;

TEST(SoundRecipes, RecipesAreDeterministicLastWhatTheyClaimAndStayInRange) {
  rt::Log::Clear();
  const auto names = SoundRecipes::Names();
  ASSERT_GE(names.size(), 15u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    AudioClipRef a = SoundRecipes::MakeClip(name);
    AudioClipRef b = SoundRecipes::MakeClip(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), name);
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NEAR(a->length(), SoundRecipes::Length(name), 1.0f / a->sampleRate());
    EXPECT_EQ(a->samples().size(), static_cast<size_t>(std::lround(SoundRecipes::Length(name) * a->sampleRate())));
    EXPECT_LE(a->length(), SoundRecipes::Loops(name) ? 16.0f : 2.5f);

    float peak = 0.0f;
    for (float s : a->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.2f) << "audible";
    EXPECT_LT(peak, std::pow(10.0f, -1.0f / 20.0f)) << "peak below -1 dBFS";
    // One loudness for all: no sound more than a few dB off the common level.
    const float loudnessDb = 20.0f * std::log10(SoundRecipes::Loudness(a->samples(), a->sampleRate()));
    EXPECT_NEAR(loudnessDb, SoundRecipes::kLoudnessDb, 2.5f);
    if (SoundRecipes::Loops(name)) {
      // The end runs into the start without a jump (a click at every turn of the loop): the
      // step across the seam is of the size of the steps beside it.
      const auto& s = a->samples();
      const size_t n = s.size();
      float beside = std::max(std::abs(s[n - 1] - s[n - 2]), std::abs(s[1] - s[0]));
      EXPECT_LE(std::abs(s[0] - s[n - 1]), 3.0f * beside + 0.001f);
    }
  }
  EXPECT_TRUE(SoundRecipes::Loops("music"));
  EXPECT_TRUE(SoundRecipes::Loops("music_menu"));
  EXPECT_TRUE(SoundRecipes::Loops("music_map"));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 0);
  EXPECT_EQ(SoundRecipes::MakeClip("no such sound"), nullptr);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Audio: no sound recipe named \"no such sound\""), 1);
}

// The level, the menu and the map each have a music of their own: not one bed at another
// length or speed, but different notes (compared over the first seconds, where all three play).
TEST(SoundRecipes, TheLevelMenuAndMapMusicDiffer) {
  const char* names[] = {"music", "music_menu", "music_map"};
  std::vector<std::vector<float>> beds;
  for (const char* name : names) {
    AudioClipRef clip = SoundRecipes::MakeClip(name);
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_EQ(clip->sampleRate(), SoundRecipes::kMusicRate);
    beds.push_back(clip->samples());
  }
  const size_t n = static_cast<size_t>(SoundRecipes::kMusicRate) * 4;
  for (size_t i = 0; i < beds.size(); ++i)
    for (size_t j = i + 1; j < beds.size(); ++j) {
      ASSERT_GE(std::min(beds[i].size(), beds[j].size()), n);
      double dot = 0, ei = 0, ej = 0;
      for (size_t k = 0; k < n; ++k) {
        dot += double(beds[i][k]) * beds[j][k];
        ei += double(beds[i][k]) * beds[i][k];
        ej += double(beds[j][k]) * beds[j][k];
      }
      EXPECT_LT(std::abs(dot) / std::sqrt(ei * ej), 0.5) << names[i] << " sounds like " << names[j];
    }
}

// The soft ceiling rounds off a loud burst without letting one sample over it, and leaves
// the quiet part of a sound as it was rendered.
TEST(SoundRecipes, LoudnessIsMeasuredOverTheLoudestStretch) {
  const int rate = 1000;
  std::vector<float> s(1000, 0.0f);
  for (size_t i = 400; i < 500; ++i) s[i] = (i % 2 ? 0.5f : -0.5f);  // 0.1 s at RMS 0.5
  EXPECT_NEAR(SoundRecipes::Loudness(s, rate), 0.5f, 1e-5f);
  EXPECT_EQ(SoundRecipes::Loudness({}, rate), 0.0f);
  EXPECT_NEAR(SoundRecipes::Loudness({0.25f, -0.25f}, rate), 0.25f, 1e-6f) << "shorter than the window";
}

// Each runtime keeps its own clips: a run renders each sound once, a new run anew.
TEST(SoundBank, ClipsAreSharedWithinARunAndMadeAgainByTheNext) {
  rt::Log::Clear();
  AudioClipRef first;
  {
    rt::Runtime run;
    first = SoundBank::Get("click");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SoundBank::Get("click"), first);
    EXPECT_EQ(SoundBank::Get("no such sound"), nullptr);
    EXPECT_EQ(SoundBank::Get("no such sound"), nullptr);
    EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 1) << "an unknown name warns once per run";
  }
  rt::Runtime next;
  AudioClipRef again = SoundBank::Get("click");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first) << "the new run renders its own";
  EXPECT_EQ(again->samples(), first->samples());
}

// Made off the game thread, every sound is asked for at start; each is pending with the length
// the finished clip has and arrives with the same samples as one made at once.
TEST(SoundBank, SoundsMadeAheadOffTheGameThreadMatchThoseMadeAtOnce) {
  rt::Log::Clear();
  rt::Runtime run;
  rt::AudioSystem& audio = run.audio();
  audio.SetRenderOffThread(true);
  SoundBank::RenderAhead(run);
  const std::vector<std::string> names = SoundRecipes::Names();
  EXPECT_EQ(audio.pendingClips(), names.size());
  AudioClipRef music = SoundBank::Get("music_menu");
  AudioClipRef click = SoundBank::Get("click");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(SoundBank::Get("no such sound"), nullptr);
  for (int i = 0; i < 60000 && audio.pendingClips() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run.RunFrame(1.0f / 60.0f);
  }
  ASSERT_EQ(audio.pendingClips(), 0u);
  for (const AudioClipRef& made : {music, click}) {
    AudioClipRef atOnce = SoundRecipes::MakeClip(made->name());
    ASSERT_TRUE(made->ready()) << made->name();
    EXPECT_EQ(made->samples(), atOnce->samples()) << made->name();
    EXPECT_EQ(made->length(), atOnce->length()) << made->name();
    EXPECT_EQ(made->sampleRate(), atOnce->sampleRate()) << made->name();
  }
  for (const std::string& name : names) EXPECT_TRUE(SoundBank::Get(name)->ready()) << name;
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 1) << "only the unknown name";
}

// Where nothing renders off the game thread (a build without threads), every sound is made
// at once, before any frame could want one.
TEST(SoundBank, SoundsMadeAheadOnTheGameThreadAreAllReadyAtOnce) {
  rt::Runtime run;
  SoundBank::RenderAhead(run);
  EXPECT_EQ(run.audio().pendingClips(), 0u);
  for (const std::string& name : SoundRecipes::Names()) {
    const rt::AudioClipRef* kept = run.audio().FindKept(name);
    ASSERT_NE(kept, nullptr) << name;
    ASSERT_NE(*kept, nullptr) << name;
    EXPECT_TRUE((*kept)->ready()) << name;
    EXPECT_GT((*kept)->samples().size(), 0u) << name;
  }
}

}  // namespace
