#pragma once

namespace rt {
class GameObject;
class Runtime;
class SpriteRenderer;
class TemplateRegistry;
}
class MenuManager;

namespace content {

/// The player's powers in the level scene: the boost panel and the speed toggle on the
/// HUD, with their components on an object "Powers" that stays active for the whole level
/// (the pause deactivates the HUD, which would end their timers), and the area spells' zone
/// slots on the battlefield. Numbers come from
/// assets/powers.json (PowersFile).
class PowersBuilder {
 public:
  PowersBuilder() = delete;

  static constexpr const char* kPowers = "Powers";
  static constexpr const char* kBoostButton = "BoostButton";
  static constexpr const char* kBoostPanel = "BoostPanel";
  static constexpr const char* kSpeedButton = "SpeedButton";

  static constexpr const char* kLightningFX = "LightningFX";
  static constexpr const char* kFrostFX = "FrostFX";
  static constexpr const char* kPoisonFX = "PoisonFX";
  static constexpr const char* kZoneSlot = "AffectZone";
  static constexpr const char* kZoneLayer = "AffectZone";
  static constexpr int kFXPoolSize = 8;

  /// Registers the spells' pooled effects.
  static void Register(rt::TemplateRegistry& templates);
  /// Builds the powers' widgets under the menu's HUD, their components on "Powers" and the
  /// zone slots on the battlefield (on the layer "AffectZone"); the pool preloads the
  /// spells' effects.
  static void BuildInterface(rt::Runtime& runtime, MenuManager& menu);
  /// The camera's drag and its limits, on the camera object.
  static void BuildCameraControl(rt::GameObject& camera);
  /// The backdrop's parallax, on its object: the background picture at its factor, the
  /// ground strip with the battlefield.
  static void BuildParallax(rt::GameObject& backdrop, rt::SpriteRenderer& background, rt::SpriteRenderer& ground);
};

}  // namespace content
