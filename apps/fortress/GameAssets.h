#pragma once

#include <filesystem>
#include <string>

#include "fortress/CommandLine.h"

namespace app {

/// Chooses the folder the game's assets are read from, before a run starts.
class GameAssets {
 public:
  /// The environment variable that names the asset folder when --assets is not given.
  static constexpr const char* kEnvironmentVariable = "FORTRESS_ASSETS";

  /// The folder, first found: --assets DIR; $FORTRESS_ASSETS; beside the executable, the
  /// installed layout (share/fortress/assets next to bin/) and then a folder "assets" (the
  /// build tree). A given folder is used as it is; without one and none found, the
  /// installed place is returned, so that errors name where the files were expected.
  static std::filesystem::path Choose(const CommandLine& options);
  /// Makes the chosen folder the source of every asset read (rt::Assets); logs a warning
  /// when it does not exist.
  static void Use(const CommandLine& options);
};

}  // namespace app
