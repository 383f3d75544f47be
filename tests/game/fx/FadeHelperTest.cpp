#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/fx/FadeHelper.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/RuntimeFixture.h"

namespace {

// The ease written out here, so the test does not lean on the code's own.
float Eased(float from, float to, float t) {
  const float s = 3.0f * t * t - 2.0f * t * t * t;
  return from * (1.0f - s) + to * s;
}

class FadeHelperTest : public testing_support::RuntimeFixture {
 protected:
  // One frame first, so the frame time that the first step reads is the headless 1/60 s.
  void SetUp() override { Frames(1); }
  rt::Behaviour& Host() { return Object("Host").AddComponent<rt::Behaviour>(); }
};

// Every fade goes from white to (0.2, 0.4, 0.6, 0) over four frames, so t steps by 0.25.
// The values seen right after the start and after each of the next four frames show the
// order of clock and write: "write, then advance" begins at the start value and reaches the
// end one frame later than "advance, then write".
TEST_F(FadeHelperTest, EachFadeKeepsItsOrderOfClockAndWrite) {
  const rt::Color from{1, 1, 1, 1};
  const rt::Color to{0.2f, 0.4f, 0.6f, 0.0f};
  struct Case {
    const char* name;
    bool writesFirst;
    bool easesColour;  // false: red, green and blue jump to the target's at once
    bool alphaOnly;    // a canvas group has no colour
  };
  const Case cases[] = {
      {"FadeSpriteRenderer", true, false, false}, {"FadeSprite", true, false, false},
      {"FadeImage", false, false, false},         {"FadeText", false, false, false},
      {"FadeTexture", true, true, false},         {"FadeCanvasGroup", true, false, true},
  };
  const float duration = 4.0f * runtime->headlessFrameTime();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Behaviour& host = Host();
    rt::GameObject& target = Object(c.name);
    std::function<rt::Color()> read;
    const std::string name = c.name;
    if (name == "FadeSpriteRenderer" || name == "FadeSprite" || name == "FadeTexture") {
      auto& renderer = target.AddComponent<rt::SpriteRenderer>();
      renderer.color = from;
      read = [&renderer] { return renderer.color; };
      host.StartRoutine(name == "FadeSpriteRenderer" ? FadeHelper::FadeSpriteRenderer(renderer, duration, to)
                        : name == "FadeSprite"       ? FadeHelper::FadeSprite(renderer, duration, to)
                                                     : FadeHelper::FadeTexture(renderer, duration, to));
    } else if (name == "FadeImage") {
      auto& image = target.AddComponent<rt::Image>();
      image.color = from;
      read = [&image] { return image.color; };
      host.StartRoutine(FadeHelper::FadeImage(image, duration, to));
    } else if (name == "FadeText") {
      auto& text = target.AddComponent<rt::Text>();
      text.color = from;
      read = [&text] { return text.color; };
      host.StartRoutine(FadeHelper::FadeText(text, duration, to));
    } else {
      auto& group = target.AddComponent<rt::CanvasGroup>();
      group.alpha = 1.0f;
      read = [&group] { return rt::Color{0, 0, 0, group.alpha}; };
      host.StartRoutine(FadeHelper::FadeCanvasGroup(group, duration, 0.0f));
    }

    for (int frame = 0; frame <= 4; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      if (frame > 0) Frames(1);
      const float t = std::min(1.0f, 0.25f * static_cast<float>(c.writesFirst ? frame : frame + 1));
      const rt::Color seen = read();
      EXPECT_NEAR(seen.a, Eased(1.0f, 0.0f, t), 1e-5f);
      if (c.alphaOnly) continue;
      const float r = c.easesColour ? Eased(from.r, to.r, t) : to.r;
      const float g = c.easesColour ? Eased(from.g, to.g, t) : to.g;
      const float b = c.easesColour ? Eased(from.b, to.b, t) : to.b;
      EXPECT_NEAR(seen.r, r, 1e-5f);
      EXPECT_NEAR(seen.g, g, 1e-5f);
      EXPECT_NEAR(seen.b, b, 1e-5f);
    }
    // The end value is exact and the fade is over: nothing moves any more.
    EXPECT_EQ(read().a, 0.0f);
    Frames(3);
    EXPECT_EQ(read().a, 0.0f);
  }
}

TEST_F(FadeHelperTest, HalfASecondFadePassesHalfAtAQuarterAndStopsWhenItsTargetGoes) {
  rt::Behaviour& host = Host();
  auto& image = Object("Image").AddComponent<rt::Image>();
  host.StartRoutine(FadeHelper::FadeImage(image, 0.5f, rt::Color{1, 1, 1, 0}));
  Seconds(0.25f);
  EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
  Seconds(0.3f);
  EXPECT_EQ(image.color.a, 0.0f);

  // A target destroyed mid-fade ends the routine quietly; its owner lives on.
  auto& renderer = Object("Sprite").AddComponent<rt::SpriteRenderer>();
  host.StartRoutine(FadeHelper::FadeSpriteRenderer(renderer, 1.0f, rt::Color{1, 0, 0, 0}));
  Frames(5);
  rt::Destroy(renderer.gameObject());
  Frames(90);
  EXPECT_TRUE(host.IsAlive());
}

TEST_F(FadeHelperTest, AFadeOfNoLengthEndsAtOnceEvenWhileTimeStands) {
  rt::Time::SetTimeScale(0.0f);
  Frames(1);  // frame time 0: a step of 0 / 0 would never finish
  rt::Behaviour& host = Host();
  auto& group = Object("Group").AddComponent<rt::CanvasGroup>();
  host.StartRoutine(FadeHelper::FadeCanvasGroup(group, 0.0f, 0.25f));
  EXPECT_EQ(group.alpha, 0.25f);
  rt::Time::SetTimeScale(1.0f);
}

}  // namespace
