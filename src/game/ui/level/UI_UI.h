#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

/// The in-play HUD: the fortress health bar and numbers, the wave progress bar, the saved
/// coins, the level's experience and the level name. Both bars ease towards their targets
/// in scaled time, so they stand still while the game is paused.
class UI_UI : public rt::Behaviour {
 public:
  /// Easing rate of both bars, per second of scaled time.
  float lerpSpeed = 1.0f;
  rt::Handle<rt::Slider> healthSlider;
  /// The fortress health as "current/maximum", each with the fraction dropped.
  rt::Handle<rt::Text> health;
  /// Target of the health bar, 0..1.
  float healthValue = 1.0f;
  rt::Handle<rt::Slider> enemyWavePercentSlider;
  /// Target of the spawn progress bar, 0..1.
  float enemyWaveValue = 0.0f;
  rt::Handle<rt::Text> coinTxt;
  rt::Handle<rt::Text> expTxt;
  /// "Level " followed by the level being played.
  rt::Handle<rt::Text> levelName;

  /// Called by the fortress on every hit and once before play: the bar's target becomes
  /// current / maximum (clamped to 0..1) and the text "current/maximum".
  void UpdateHealthbar(float currentHealth, float maxHealth);
  /// The spawn bar's target becomes currentSpawn / maxValue, clamped to 0..1.
  void UpdateEnemyWavePercent(float currentSpawn, float maxValue);

  /// Full health bar, empty spawn bar, the level name.
  void Start() override;
  /// Eases both bars; writes the coins and the experience.
  void Update() override;
};
