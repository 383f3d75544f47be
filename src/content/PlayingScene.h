#pragma once

namespace rt {
class Runtime;
class Camera;
}  // namespace rt
class GameManager;
class MenuManager;
class SpawnSystemHelper;

namespace content {

/// The one level scene, "Playing": every level is played in it with the data of the level
/// being played. Its builder is a sequence of parts, each a function of its own, so the
/// battlefield, the archers and the spawner join it as further parts.
class PlayingScene {
 public:
  PlayingScene() = delete;

  static constexpr const char* kName = "Playing";

  /// Registers the scene and the templates it needs (the floating text).
  static void Register(rt::Runtime& runtime);
  /// The scene builder: the parts below, in order.
  static void Build(rt::Runtime& runtime);

  // ---- Parts -------------------------------------------------------------------------

  /// The level definitions, made from the level file (GameContent::BuildLevelSetup) when no earlier scene made them
  /// (they survive scene loads, so a level played after the first finds them). A bad file
  /// is logged and the level plays without definitions.
  static void EnsureLevelSetup(rt::Runtime& runtime);
  /// "Main Camera": orthographic, tagged "MainCamera", ten world units high.
  static rt::Camera& BuildCamera(rt::Runtime& runtime);
  /// The backdrop: the background of the level being played.
  static void BuildBackdrop(rt::Runtime& runtime);
  /// "GameManager" (with the FloatingTextManager) and "SoundManager".
  static GameManager& BuildLevelState(rt::Runtime& runtime);
  /// "Pool": the SpawnSystemHelper with the floating text preloaded. Later parts add their
  /// pooled templates to its lists before the scene's first frame.
  static SpawnSystemHelper& BuildPool(rt::Runtime& runtime);
  /// The things on the battlefield: the fortress, then the ground, the barrier and the wave
  /// spawner (EnemySpawnerBuilder).
  static void BuildBattlefield(rt::Runtime& runtime);
  /// The interface: HUD and panels (LevelMenuBuilder).
  static MenuManager& BuildInterface(rt::Runtime& runtime);
};

/// Registers "Playing" with the runtime (PlayingScene::Register).
void RegisterPlayingScene(rt::Runtime& runtime);

}  // namespace content
