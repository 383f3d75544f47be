#pragma once

#include "platform/core/TemplateRegistry.h"

namespace content {

/// The built-in templates every combatant relies on.
class CombatTemplates {
 public:
  /// The enemy health bar every combatant makes for itself before its first frame.
  static constexpr const char* kHealthBar = "HealthBar";

  /// Registers kHealthBar: a HealthBarEnemyNew with a dark background and a red fill that
  /// shrinks toward its left end.
  static void Register(rt::TemplateRegistry& templates);
};

}  // namespace content
