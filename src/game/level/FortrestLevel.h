#pragma once

#include <vector>

#include "platform/render/Sprite.h"

/// One level of the fortress, picked by the wall upgrades bought: its base health and its
/// pictures from intact (index 0) to destroyed (the last; at least two).
struct FortrestLevel {
  float maxHealth = 1000.0f;
  std::vector<rt::SpriteRef> stateFortrestSprites;
};
