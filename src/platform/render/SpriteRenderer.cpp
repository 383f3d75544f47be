/*
 * Uses the size override when both sides are positive, else the sprite's natural size, or zero
 * without a sprite.
 */
#include "platform/render/SpriteRenderer.h"

namespace rt {

Vector2 SpriteRenderer::drawSize() const {
  if (size.x > 0.0f && size.y > 0.0f) return size;
  return sprite ? sprite->worldSize() : Vector2{0, 0};
}

}  // namespace rt
