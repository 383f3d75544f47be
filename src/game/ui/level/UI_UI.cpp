#include "game/ui/level/UI_UI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace {

// The fraction dropped, and kept inside int so a wild value cannot overflow the cast.
int Whole(float value) {
  // Half the range, because the largest int rounds up to 2147483648 as a float and would no longer
  // fit; half of it becomes 1073741824, which does.
  constexpr float kLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
  // The clamp below would let NaN through, and casting NaN to int is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -kLimit, kLimit));
}

// A maximum of 0 (or less) would make the bar's target 0/0.
float Fraction(float value, float maximum) {
  return maximum > 0.0f ? rt::Mathf::Clamp01(value / maximum) : 0.0f;
}

void Ease(const rt::Handle<rt::Slider>& slider, float target, float k) {
  if (slider) slider->SetValue(slider->value() + (target - slider->value()) * k);
}

}  // namespace

void UI_UI::Start() {
  enemyWaveValue = 0.0f;
  healthValue = 1.0f;
  if (healthSlider) healthSlider->SetValue(1.0f);
  if (enemyWavePercentSlider) enemyWavePercentSlider->SetValue(0.0f);
  if (levelName) levelName->SetKey("hud.level", {std::to_string(GlobalValue::Run().levelPlaying)});
}

void UI_UI::Update() {
  // Capped at 1 so a long frame lands on the target instead of passing it. At lerpSpeed 1 and a
  // 0.1 second frame, a bar at 1.0 with target 0.5 moves to 0.95.
  const float k = std::min(1.0f, lerpSpeed * rt::Time::deltaTime());
  Ease(healthSlider, healthValue, k);
  Ease(enemyWavePercentSlider, enemyWaveValue, k);
  if (coinTxt) coinTxt->text = std::to_string(GlobalValue::SavedCoins());
  if (expTxt && GameManager::Instance) expTxt->text = std::to_string(GameManager::Instance->currentExp);
}

void UI_UI::UpdateHealthbar(float currentHealth, float maxHealth) {
  healthValue = Fraction(currentHealth, maxHealth);
  if (!health) return;
  // Written into the text's own room: the fortress is struck many times a second.
  char line[32];
  std::snprintf(line, sizeof line, "%d/%d", Whole(currentHealth), Whole(maxHealth));
  health->text.assign(line);
}

void UI_UI::UpdateEnemyWavePercent(float currentSpawn, float maxValue) {
  enemyWaveValue = Fraction(currentSpawn, maxValue);
}
