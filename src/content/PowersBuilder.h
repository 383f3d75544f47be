#pragma once

namespace rt {
class Runtime;
}
class MenuManager;

namespace content {

/// The player's powers in the level scene: the boost panel and the speed toggle on the
/// HUD, with their components on an object "Powers" that stays active for the whole level
/// (the pause deactivates the HUD, which would end their timers). Numbers come from
/// assets/powers.json (PowersFile).
class PowersBuilder {
 public:
  PowersBuilder() = delete;

  static constexpr const char* kPowers = "Powers";
  static constexpr const char* kBoostButton = "BoostButton";
  static constexpr const char* kBoostPanel = "BoostPanel";
  static constexpr const char* kSpeedButton = "SpeedButton";

  /// Builds the powers' widgets under the menu's HUD and their components on "Powers".
  static void BuildInterface(rt::Runtime& runtime, MenuManager& menu);
};

}  // namespace content
