#pragma once

#include <filesystem>
#include <optional>

namespace rt {
class Runtime;
}
class GameLevelSetup;

namespace content {

/// Everything the game registers with a runtime at start (layers, templates, scenes, the
/// level definitions) and the scene a run starts in. Both the window and the headless runs
/// go through here.
struct GameContent {
  /// Layers the game names; the rest keep the runtime's defaults.
  static constexpr int kGroundLayer = 8;
  static constexpr int kPlayerLayer = 9;
  static constexpr int kEnemyLayer = 10;
  /// The area spells' zone slots: a tap looks for them on this layer alone.
  static constexpr int kAffectZoneLayer = 11;
  /// Arrows in flight and enemy bullets; which query sees which is written in Projectile.h.
  static constexpr int kArrowLayer = 12;
  static constexpr int kEnemyShotLayer = 13;
  /// The fence that stops enemies inside the fortress; only the enemies' movers see it.
  static constexpr int kBarrierLayer = 14;

  /// Registers layers, templates and scenes (the splash first), and reads the economy and
  /// the level file. False when either file is bad (the log names the file and the place):
  /// the game must not start then.
  static bool Register(rt::Runtime& runtime);
  /// Reads the level data file and builds the level definitions (LevelSetupBuilder): the
  /// shipped levels.json of the assets unless SetLevelsPath chose another file (an empty
  /// path restores the shipped one). nullptr, with the error in the log, on a bad file.
  static GameLevelSetup* BuildLevelSetup();
  static void SetLevelsPath(std::filesystem::path path);
  /// Loads the level scene at `level`, or, when none is given, the first scene (the splash).
  /// False, with an error in the log and nothing loaded, when the level file has no level of
  /// that number: such a level would be won at once, with no enemy, and saved as passed.
  static bool Start(rt::Runtime& runtime, std::optional<int> level);
};

}  // namespace content
