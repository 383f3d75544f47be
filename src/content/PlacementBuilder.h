#pragma once

namespace rt {
class Runtime;
class Transform;
}

namespace content {

/// Placing archers in the level scene: the archer slots on the fortress's wall (each with
/// its archers standing inactive on a platform at the wall's top, its add and upgrade
/// markers above it), the buy buttons in the HUD's bottom row with the spawn points in
/// front of the fortress, and the touch listener that hands battlefield taps to them.
/// Where and what comes from assets/powers.json ("archers"); prices are the archer types'
/// (assets/economy.json). The archers are made from the "Archer" template; without it (a
/// scene built without the archers' content) slots and buttons are left out.
class PlacementBuilder {
 public:
  PlacementBuilder() = delete;

  /// The archers are made from this template.
  static constexpr const char* kArcherTemplate = "Archer";
  static constexpr const char* kUpgradeFX = "ArcherUpgradeFX";
  static constexpr const char* kCharacterManager = "CharacterManager";
  /// How high above a slot's wall its archers are placed, to settle onto it: clear of the
  /// wall with their whole body (an archer that starts inside a one-way top drops through).
  static constexpr float kDropHeight = 0.75f;

  /// Builds the slots, spawn points and touch listener, and the buy buttons under `hud`.
  static void Build(rt::Runtime& runtime, rt::Transform& hud);
};

}  // namespace content
