#pragma once

#include <array>
#include <string_view>

#include "platform/core/TemplateRegistry.h"

namespace content {

/// PLACEHOLDER until the enemies are built: the enemy templates the level file names,
/// registered as bare named objects so the file can be checked and the waves can refer to
/// them. Registering the real templates under the same names later replaces these builders
/// and keeps each template's identity.
class PlaceholderEnemyTemplates {
 public:
  static constexpr std::array<std::string_view, 5> kNames = {"EnemySoldier", "EnemyAxeThrower", "EnemyArcher",
                                                             "EnemyGiant", "EnemyShaman"};
  /// Registers each name of kNames with a builder that adds nothing.
  static void Register(rt::TemplateRegistry& templates);
};

}  // namespace content
