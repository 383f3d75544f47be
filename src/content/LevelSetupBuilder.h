#pragma once

#include <filesystem>
#include <vector>

#include "content/LevelDefinition.h"
#include "content/LevelFile.h"
#include "game/level/GameLevelSetup.h"

namespace content {

/// Makes the object that carries the level definitions: "GameLevelSetup" with one child
/// "Level <number>" per level, each with its LevelWave.
class LevelSetupBuilder {
 public:
  /// Builds the object in the current runtime (it survives scene loads). Backdrops are
  /// looked up by sprite name; a missing picture leaves that level without one.
  static GameLevelSetup& Build(const std::vector<LevelDefinition>& levels);
  /// Builds the object from a level file read and checked as a whole. On a bad file nothing
  /// is built: the error goes to the log and the result is nullptr, and the game must not
  /// start.
  static GameLevelSetup* BuildFrom(const LevelFile& file);
  /// BuildFrom the level file at `path`, checked against the runtime's templates.
  static GameLevelSetup* BuildFromFile(const std::filesystem::path& path);
  /// BuildFrom the shipped level file of the assets.
  static GameLevelSetup* BuildFromAssets();
};

}  // namespace content
