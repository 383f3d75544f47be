#pragma once

#include "platform/core/TemplateRegistry.h"
#include "platform/core/Vector3.h"

class Enemy;

namespace rt {
class GameObject;
}

namespace content {

/// The built-in templates every combatant relies on.
class CombatTemplates {
 public:
  /// The enemy health bar every combatant makes for itself before its first frame.
  static constexpr const char* kHealthBar = "HealthBar";

  /// Registers kHealthBar: a HealthBarEnemyNew with a dark background and a red fill that
  /// shrinks toward its left end.
  static void Register(rt::TemplateRegistry& templates);

  /// Gives `combatant` (the object of `enemy`) its status-effect mark: a child at
  /// `localPosition` (above the health bar) that shows an ice, bolt, drop or flame mark.
  static void AddEffectMark(rt::GameObject& combatant, Enemy& enemy, rt::Vector3 localPosition);
};

}  // namespace content
