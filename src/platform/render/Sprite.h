#pragma once

#include <memory>
#include <string>

#include "platform/core/Vector2.h"

namespace rt {

/// A picture by name (an SVG file under assets/sprites, without the extension), with its
/// natural size. The renderer rasterises it at the size it is drawn.
struct Sprite {
  std::string name;
  /// Natural size in pixels of the source picture.
  Vector2 pixelSize{100, 100};
  /// Pixels of the source picture per world unit.
  float pixelsPerUnit = 100.0f;
  /// Where the sprite's origin lies in it, 0..1 of its size (0.5, 0.5: the centre).
  Vector2 pivot{0.5f, 0.5f};
  /// Size in world units.
  Vector2 worldSize() const { return pixelSize / pixelsPerUnit; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace rt
