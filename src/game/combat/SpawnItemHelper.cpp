#include "game/combat/SpawnItemHelper.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

void SpawnItemHelper::Start() {
  if (!spawnPoint) spawnPoint = &transform();
}

void SpawnItemHelper::Spawn() {
  if (Items.empty()) return;
  const float r = rt::Random::value();
  // The draw can be exactly 1, so "below the chance" alone would let a certain drop fail.
  if (!(r < chanceSpawn) && chanceSpawn < 1.0f) return;
  const int index = rt::Random::Range(0, static_cast<int>(Items.size()));
  const rt::Template* item = Items[static_cast<size_t>(index)];
  if (item == nullptr) return;
  const rt::Transform& at = spawnPoint ? *spawnPoint : transform();
  rt::Instantiate(*item, at.position(), rt::Quaternion::identity());
}
