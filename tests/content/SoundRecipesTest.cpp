#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/SoundBank.h"
#include "content/SoundRecipes.h"
#include "platform/audio/AudioClip.h"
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
    EXPECT_GT(peak, 0.3f) << "audible";
    EXPECT_LE(peak, 1.0f) << "no clipping";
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
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 0);
  EXPECT_EQ(SoundRecipes::MakeClip("no such sound"), nullptr);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "Audio: no sound recipe named \"no such sound\""), 1);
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

}  // namespace
