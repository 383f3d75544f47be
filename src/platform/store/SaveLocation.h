#pragma once

#include <optional>
#include <string>

namespace rt {

/// Where the game keeps its save file.
class SaveLocation {
 public:
  static constexpr const char* kFileName = "save.db";

  /// The full path of the save file, kFileName in the data folder, which is made when missing.
  /// The folder is dataDir when given (the --data-dir option), else $XDG_DATA_HOME/fortress,
  /// else $HOME/.local/share/fortress. Empty, with an error line, when there is no folder to
  /// use or it cannot be made; a given dataDir is never replaced by the user's folder.
  static std::string SaveFilePath(const std::optional<std::string>& dataDir);
};

}  // namespace rt
