#pragma once

namespace rt {
class GameObject;
class Transform;
}  // namespace rt
class MainMenuHomeScene;

namespace content {

/// The level map panel: three world pages of ten level buttons each on a strip that pages
/// sideways, the world number between the page arrows, and the way back home.
class MapBuilder {
 public:
  MapBuilder() = delete;

  static constexpr const char* kPanel = "MapPanel";
  static constexpr int kWorlds = 3;
  static constexpr int kLevelsPerWorld = 10;
  /// Pages lie this far apart, so the neighbouring pages stay off screen also on screens much
  /// wider than 16:9 (a phone's 20:9 shows 1600 units; a page's frame is about 1040 wide).
  static constexpr float kPageWidth = 2400.0f;

  /// Builds the panel under `canvas`; returns its root.
  static rt::GameObject& Build(rt::Transform& canvas, MainMenuHomeScene& home);
};

}  // namespace content
