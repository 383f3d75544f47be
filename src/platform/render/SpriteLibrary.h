#pragma once

#include <map>
#include <string>

#include "platform/render/Sprite.h"

namespace rt {

/// The sprites the game can show, by name: SVG files under "sprites/" of the assets
/// (rt::Assets). Reading a sprite needs no window: the size comes from the SVG's own width
/// and height.
class SpriteLibrary {
 public:
  /// The sprite of this name; nullptr and one warning per name when there is no such file.
  static SpriteRef Get(const std::string& name);
  /// The asset path of a sprite's SVG file ("sprites/NAME.svg").
  static std::string AssetPath(const std::string& name);
  /// Forgets every sprite read, so the next Get reads the assets again.
  static void Clear();

 private:
  static inline std::map<std::string, SpriteRef> cache_;
};

}  // namespace rt
