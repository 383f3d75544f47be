#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/assets/AssetSource.h"

namespace rt {

/// The one way the runtime and the game read their shipped files. Every read goes through
/// the current source; until one is set, it is the folder "assets" beside the executable.
/// Main thread only.
class Assets {
 public:
  /// Replaces the source every later read uses (also for sprites already cached: clear
  /// their caches when the files differ).
  static void SetSource(std::unique_ptr<AssetSource> source);
  /// Shorthand for a FolderAssetSource on `folder`.
  static void UseFolder(const std::filesystem::path& folder);
  static const AssetSource& source();

  /// The whole file at a relative path ("levels.json"), or nullopt when it cannot be read.
  static std::optional<std::string> Read(std::string_view path);
  /// Where the file is looked for, for messages.
  static std::string Describe(std::string_view path);

  /// The folder of the running executable (SDL's base path); empty when the system cannot
  /// tell (the caller then falls back to the working folder).
  static std::filesystem::path ExecutableFolder();
  /// The first of the folders `relative` (to the executable's folder) that exists, or
  /// nullopt; the executable's folder is that of ExecutableFolder().
  static std::optional<std::filesystem::path> FindBesideExecutable(std::span<const std::string_view> relative);
};

}  // namespace rt
