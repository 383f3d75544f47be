#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/render/Sprite.h"

namespace rt {

/// The sprites the game can show, by name. Reading a sprite needs no window: the size
/// comes from the SVG's own width and height.
class SpriteLibrary {
 public:
  /// The folder the sprites are read from (assets/sprites of the source tree by default).
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& folder();
  /// The sprite of this name; nullptr and one warning per name when there is no such file.
  static SpriteRef Get(const std::string& name);
  /// The SVG file of a sprite.
  static std::filesystem::path PathOf(const std::string& name);
  static void Clear();

 private:
  static inline std::map<std::string, SpriteRef> cache_;
};

}  // namespace rt
