#pragma once

#include <array>
#include <string_view>

#include "platform/core/TemplateRegistry.h"

namespace content {

/// The enemy roster: one template per kind the level file can name, each a ground enemy
/// with its art and animator, its one attack, sounds, health bar, rewards and hit effects,
/// plus the objects they throw, shoot and leave behind.
class EnemyTemplates {
 public:
  /// The kinds a wave group can name.
  static constexpr std::array<std::string_view, 7> kEnemies = {
      "EnemySoldier", "EnemyGiant",    "EnemyAxeThrower", "EnemyArcher",
      "EnemyShaman",  "EnemyBurrower", "EnemyBomber"};
  /// What the shaman calls; also a kind of its own.
  static constexpr const char* kMinion = "EnemyMinion";
  /// The ranged enemies' bullet (pooled) and the thrown axe.
  static constexpr const char* kBullet = "EnemyBullet";
  static constexpr const char* kAxe = "EnemyAxe";
  /// Pooled effects: a spark on every hit, a puff where a body is removed, and the pieces
  /// of a blown-up enemy.
  static constexpr const char* kHitFX = "EnemyHitFX";
  static constexpr const char* kDisableFX = "EnemyDisableFX";
  static constexpr const char* kExplosionFX = "EnemyExplosionFX";
  /// How many of each pooled template the level scene preloads.
  static constexpr int kBulletPoolSize = 16;
  static constexpr int kEffectPoolSize = 12;

  /// Registers every template above.
  static void Register(rt::TemplateRegistry& templates);
};

}  // namespace content
