// The player's larger text, where the painter places a label's words: 1.25 times the size where
// the label's box has room, as large as the box allows where it has less, never below the
// label's own size, and a best-fit label's range raised at its top only.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/UiPainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawEntry.h"
#include "support/LayoutCheck.h"
#include "support/RuntimeFixture.h"

namespace {

class UiPainterTest : public testing_support::RuntimeFixture {
 protected:
  testing_support::LayoutCheck::Textures textures;
};

TEST_F(UiPainterTest, LargerTextGrowsEachLabelAsFarAsItsBoxAllows) {
  ASSERT_TRUE(textures.ok());
  struct Case {
    const char* what;
    float width, height, scale;
    bool bestFit;
    int lowest, highest;  // the pixel size expected
    bool inside;          // the words stay in the box
  };
  // The boxes are measured on the font: between the words' sizes at 20 and at 25 px.
  int w20 = 0, h20 = 0, w25 = 0, h25 = 0;
  ASSERT_TRUE(textures.cache().MeasureText("SETTINGS", 20, true, &w20, &h20));
  ASSERT_TRUE(textures.cache().MeasureText("SETTINGS", 25, true, &w25, &h25));
  const auto narrow = static_cast<float>(w20 + w25) / 2.0f;
  const auto low = static_cast<float>(h20 + h25) / 2.0f;
  const Case cases[] = {
      {"own size without the setting", 400, 100, 1.0f, false, 20, 20, true},
      {"a roomy box: 1.25 times", 400, 100, 1.25f, false, 25, 25, true},
      {"a box a little low", 400, low, 1.25f, false, 20, 24, true},
      {"a box a little narrow", narrow, 100, 1.25f, false, 20, 24, true},
      {"a box too small for its own size keeps it", 30, 10, 1.25f, false, 20, 20, false},
      {"best fit, roomy: its top raised", 400, 100, 1.25f, true, 25, 25, true},
      {"best fit, tight: down to what fits", static_cast<float>(w20) - 10.0f, 100, 1.25f, true, 10, 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& text = Object().AddComponent<rt::Text>();
    text.text = "SETTINGS";
    text.bold = true;
    text.fontSize = 20;
    text.bestFit = c.bestFit;
    text.minFontSize = 10;
    text.maxFontSize = 20;
    rt::UiDrawEntry e;
    e.graphic = &text;
    e.text = &text;
    e.screenRect = {10, 10, c.width, c.height};
    e.textScale = c.scale;
    rt::UiPainter::TextPlacement place;
    ASSERT_TRUE(rt::UiPainter::PlaceText(textures.cache(), e, place));
    EXPECT_GE(place.pixelSize, c.lowest);
    EXPECT_LE(place.pixelSize, c.highest);
    const rt::Rect& w = place.words;
    const bool inside = w.x >= e.screenRect.x - 1 && w.x + w.width <= e.screenRect.x + c.width + 1 &&
                        w.y >= e.screenRect.y - 1 && w.y + w.height <= e.screenRect.y + c.height + 1;
    EXPECT_EQ(inside, c.inside);
  }
}

}  // namespace
