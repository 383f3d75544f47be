#pragma once

#include "platform/core/Template.h"

/// One group of identical enemies of a wave.
struct EnemySpawn {
  /// Seconds (scaled) before the group's first enemy.
  float wait = 3.0f;
  /// The enemy to create; its template carries an Enemy component.
  const rt::Template* enemy = nullptr;
  /// How many enemies the group creates.
  int numberEnemy = 5;
  /// Seconds (scaled) after each enemy of the group.
  float rate = 1.0f;
  /// When greater than 0, replaces the template's health.
  int customHealth = 0;
  /// When greater than 0, replaces the template's walk speed.
  float customSpeed = 0.0f;
  /// When greater than 0, replaces the damage of the enemy's melee, throw and ranged attacks.
  float customAttackDmg = 0.0f;
};
