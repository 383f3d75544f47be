#include "content/EnemySpawnerBuilder.h"

#include "content/FortressBuilder.h"
#include "game/level/LevelEnemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"

namespace content {

namespace {
constexpr float kGroundLeft = -30.0f;
constexpr float kGroundRight = 60.0f;
constexpr float kGroundDepth = 2.0f;
// Off the right edge of a 16:9 screen around the fortress, a little above the ground, so
// the enemies walk into view.
constexpr float kSpawnXs[] = {10.5f, 11.5f, 12.5f};
constexpr float kSpawnHeight = 1.0f;
constexpr float kBarrierHeight = 12.0f;

void BuildGround(rt::Runtime& runtime) {
  if (runtime.FindObject("Ground") != nullptr) return;
  rt::GameObject& ground = runtime.CreateObject("Ground");
  ground.layer = rt::Layers::NameToLayer("Ground");
  ground.transform().SetPosition(
      {(kGroundLeft + kGroundRight) * 0.5f, EnemySpawnerBuilder::kGroundTop - kGroundDepth * 0.5f, 0.0f});
  ground.AddComponent<rt::BoxCollider2D>().size = {kGroundRight - kGroundLeft, kGroundDepth};
}

// A wall in the middle of the fortress, on a layer of its own that only the enemies' movers
// see: an enemy that passes every target (or has none) stops here, in reach of the archers,
// instead of walking on for ever, and the archers' arrows fly over it.
void BuildBarrier(rt::Runtime& runtime) {
  rt::GameObject& barrier = runtime.CreateObject("FortressBarrier");
  barrier.layer = rt::Layers::NameToLayer("Barrier");
  barrier.transform().SetPosition({kFortressPosition.x, EnemySpawnerBuilder::kGroundTop + kBarrierHeight * 0.5f, 0.0f});
  barrier.AddComponent<rt::BoxCollider2D>().size = {0.2f, kBarrierHeight};
}

}  // namespace

LevelEnemyManager& EnemySpawnerBuilder::Build(rt::Runtime& runtime) {
  BuildGround(runtime);
  BuildBarrier(runtime);
  runtime.BeginConstruction();
  rt::GameObject& root = runtime.CreateObject("LevelEnemyManager");
  auto& spawner = root.AddComponent<LevelEnemyManager>();
  for (float x : kSpawnXs) {
    rt::GameObject& point = runtime.CreateObject("SpawnPoint", &root.transform());
    point.transform().SetPosition({x, kGroundTop + kSpawnHeight, 0.0f});
    spawner.spawnPositions.emplace_back(&point.transform());
  }
  runtime.EndConstruction();
  return spawner;
}

}  // namespace content
