#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"

namespace rt {

/// What a renderer's material offers the game: the texture offset and scale that scroll a
/// repeating backdrop (offset 0..1 of the picture, wrapping).
struct Material {
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};
};

/// Draws a sprite at its object's transform: position, z rotation, scale, and a turn of
/// 180 about y mirrors it.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() { ticks_ = false; }

  SpriteRef sprite;
  Color color = Color::white();
  /// Higher draws on top; ties go by z (further back first), then creation order.
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  /// When set, the sprite is drawn at this world size instead of its natural size.
  Vector2 size{0, 0};
  /// Repeat the picture to fill `size` (with the material's offset scrolling it).
  bool tiled = false;
  Material material;

  /// Size in world units as drawn, before the transform's scale.
  Vector2 drawSize() const;
};

}  // namespace rt
