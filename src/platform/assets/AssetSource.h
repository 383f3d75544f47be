#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

/// Where the game's files (sprites, level data, ...) are read from: a folder on a desktop,
/// the package's archive on a phone. Paths are relative and use '/' ("sprites/icon.svg").
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  /// The whole file, or nullopt when it is missing or cannot be read.
  virtual std::optional<std::string> Read(std::string_view path) const = 0;
  /// Where the file is (or would be), for messages: a full path, an archive entry.
  virtual std::string Describe(std::string_view path) const = 0;
};

}  // namespace rt
