#pragma once

namespace rt {
class Runtime;
}
class MainMenuHomeScene;

namespace content {

/// The home menu, "Menu": the coins, the sound, music and settings buttons, the play, shop
/// and tutorial buttons, the social links and the exit; over it the level map and the shop
/// (MapBuilder, ShopBuilder), the settings with the two resets, the "Yes"/"No" question,
/// the loading panel and the black fade layer, each on its own canvas in that order.
class MenuScene {
 public:
  MenuScene() = delete;

  static constexpr const char* kName = "Menu";
  /// Names of the objects tests look up.
  static constexpr const char* kHome = "HomeCanvas";
  static constexpr const char* kSettings = "SettingsPanel";
  static constexpr const char* kConfirm = "ConfirmPanel";
  static constexpr const char* kLoading = "LoadingPanel";

  static void Register(rt::Runtime& runtime);
  static void Build(rt::Runtime& runtime);
};

}  // namespace content
