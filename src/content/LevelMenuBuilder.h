#pragma once

namespace rt {
class Runtime;
}
class MenuManager;

namespace content {

/// The level scene's interface, laid out for 1280 x 720 and scaled to the screen: one
/// canvas carries the MenuManager, the HUD and the floating texts; a second one, drawn
/// over it, carries the panels (start, pause, help, victory, failure, loading), so a
/// floating text never shows over a panel.
class LevelMenuBuilder {
 public:
  LevelMenuBuilder() = delete;

  /// Names of the objects tests and later builders look up.
  static constexpr const char* kCanvas = "Canvas";
  static constexpr const char* kPanelCanvas = "PanelCanvas";
  static constexpr const char* kHud = "HUD";
  static constexpr const char* kStartPanel = "StartPanel";
  static constexpr const char* kPausePanel = "PausePanel";
  static constexpr const char* kHelpPanel = "HelpPanel";
  static constexpr const char* kVictoryPanel = "VictoryPanel";
  static constexpr const char* kFailPanel = "FailPanel";
  static constexpr const char* kLoadingPanel = "LoadingPanel";

  /// Builds both canvases with every widget bound to the menu's operations; returns the menu.
  static MenuManager& Build(rt::Runtime& runtime);
};

}  // namespace content
