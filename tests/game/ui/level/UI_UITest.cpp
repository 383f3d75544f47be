/*
 * Checks how the level HUD turns health, wave, coin and level numbers into texts and bar
 * positions. The update calls set a clamped target at once, and the sliders then move toward it
 * frame by frame in scaled time. So the first test reads targets straight after each call, while
 * the second has to run frames.
 */
#include <gtest/gtest.h>

#include "game/level/GlobalValue.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "game/ui/level/LevelMenuFixture.h"

namespace {

class UI_UITest : public testing_support::LevelMenuFixture {};

TEST_F(UI_UITest, HealthTextDropsTheFractionAndTheBarStaysWithinItsRange) {
  BuildMenu();
  struct Case {
    float current;
    float maximum;
    const char* text;
    float target;
  };
  // The text truncates toward zero, so -3.5 reads "-3" and not "-4", and keeps the sign even
  // though the bar's target is clamped to 0.
  const Case cases[] = {
      {123.7f, 2400.0f, "123/2400", 123.7f / 2400.0f},
      {-3.5f, 1000.0f, "-3/1000", 0.0f},
      {2400.0f, 2400.0f, "2400/2400", 1.0f},
      {5.0f, 0.0f, "5/0", 0.0f},  // no maximum: an empty bar rather than 5 / 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    menu->UpdateHealthbar(c.current, c.maximum);
    EXPECT_EQ(hudControl->health->text, c.text);
    EXPECT_FLOAT_EQ(hudControl->healthValue, c.target);
  }
  menu->UpdateEnemyWavePercent(3, 12);
  EXPECT_FLOAT_EQ(hudControl->enemyWaveValue, 0.25f);
  // 13 of 12 would be about 1.08, so the target is held at 1.
  menu->UpdateEnemyWavePercent(13, 12);
  EXPECT_FLOAT_EQ(hudControl->enemyWaveValue, 1.0f);
}

TEST_F(UI_UITest, BarsEaseInScaledTimeAndTheTextsFollowTheLevel) {
  GlobalValue::Run().levelPlaying = 7;
  GlobalValue::SavedCoins(345);
  BuildMenu();
  PlayPastTheStartPanel();
  EXPECT_EQ(hudControl->levelName->text, "Level 7");
  EXPECT_FLOAT_EQ(hudControl->healthSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(hudControl->enemyWavePercentSlider->value(), 0.0f);
  EXPECT_EQ(hudControl->coinTxt->text, "345");
  game->currentExp = 260;
  Frames(1);
  EXPECT_EQ(hudControl->expTxt->text, "260");

  // One frame of 1/60 s at lerpSpeed 1 closes 1/60 of the gap.
  hudControl->UpdateHealthbar(400, 1000);
  hudControl->UpdateEnemyWavePercent(1, 2);
  Frames(1);
  EXPECT_NEAR(hudControl->healthSlider->value(), 1.0f - 0.6f / 60.0f, 1e-5f);
  EXPECT_NEAR(hudControl->enemyWavePercentSlider->value(), 0.5f / 60.0f, 1e-5f);
  rt::Time::SetTimeScale(0.0f);
  const float held = hudControl->healthSlider->value();
  Frames(30);
  EXPECT_EQ(hudControl->healthSlider->value(), held);
  rt::Time::SetTimeScale(1.0f);
  // About 600 frames each leave 59/60 of the gap, so 0.6 shrinks to roughly 0.00003, well inside
  // the tolerance.
  Seconds(10.0f);
  EXPECT_NEAR(hudControl->healthSlider->value(), 0.4f, 1e-3f);
  EXPECT_NEAR(hudControl->enemyWavePercentSlider->value(), 0.5f, 1e-3f);
}

}  // namespace
