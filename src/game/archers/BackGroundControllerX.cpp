/*
 * Slides the pictures of up to three layers by writing their texture offsets. LateUpdate and
 * FixedUpdate both lead to Tick, but timeBase lets only one of them through, so the distance x is
 * not advanced twice. Tick updates x, and OffsetFor scales it by each layer's factor and tile
 * width.
 */
#include "game/archers/BackGroundControllerX.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

// The width of one tile of a layer as drawn, in world units.
float TileWidth(const rt::SpriteRenderer& layer) {
  if (!layer.sprite) return 0.0f;
  return layer.sprite->worldSize().x * std::fabs(layer.transform().lossyScale().x) *
         layer.material.mainTextureScale.x;
}

}  // namespace

float BackGroundControllerX::OffsetFor(float distance, float factor, float tileWidth) {
  if (tileWidth <= 0.0f) return 0.0f;
  // Distance 30 at factor 0.1 on a tile 2 units wide is 1.5 tiles, which leaves an offset of 0.5.
  return std::fmod(distance * factor / tileWidth, 1.0f);
}

void BackGroundControllerX::Start() {
  target = rt::Camera::main();
  if (target) startPosX = target->transform().position().x;
}

void BackGroundControllerX::LateUpdate() {
  if (timeBase == Follow::EveryFrame) Tick(rt::Time::deltaTime());
}

void BackGroundControllerX::FixedUpdate() {
  if (timeBase == Follow::PhysicsStep) Tick(rt::Time::fixedDeltaTime());
}

void BackGroundControllerX::Tick(float dt) {
  if (autoScrolling)
    x += dt * autoScrollingSpeed;
  else if (target)
    x = target->transform().position().x - startPosX;
  const std::pair<const rt::Handle<rt::SpriteRenderer>*, float> layers[] = {
      {&Background, speedBG}, {&Midground, speedMG}, {&Forceground, speedFG}};
  for (const auto& [layer, factor] : layers)
    if (rt::SpriteRenderer* renderer = layer->Get())
      renderer->material.mainTextureOffset.x = OffsetFor(x, factor, TileWidth(*renderer));
}
