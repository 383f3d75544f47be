/*
 * Places the solid tower tops and the archers on the fortress, both from the same two tower
 * offsets, so moving the fortress or an offset moves platform and archer together. BuildWallTops
 * needs nothing prepared, while BuildArchers relies on the archer template being registered first.
 */
#include "content/BattlefieldBuilder.h"

#include "content/ArcherTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"

namespace content {

namespace {
constexpr float kTowerWidth = 0.96f;
constexpr float kPlatformDepth = 0.1f;
// The archers start a little above their towers and settle onto them.
constexpr float kDropHeight = 0.75f;

// Takes the middle of the upper surface, not of the box: a top at y 1.04 with a depth of 0.1 puts
// the object at 0.99. Without a "Ground" layer the object keeps its default layer.
void Box(rt::Runtime& runtime, const char* name, rt::Vector3 topCentre, rt::Vector2 size, const char* tag) {
  rt::GameObject& o = runtime.CreateObject(name);
  if (const int ground = rt::Layers::NameToLayer("Ground"); ground >= 0) o.layer = ground;
  o.tag = tag;
  o.transform().SetPosition({topCentre.x, topCentre.y - size.y * 0.5f, 0.0f});
  o.AddComponent<rt::BoxCollider2D>().size = size;
}
}  // namespace

void BattlefieldBuilder::BuildWallTops(rt::Runtime& runtime, rt::Vector3 fortress) {
  Box(runtime, "TowerTopLeft", fortress + kLeftTower, {kTowerWidth, kPlatformDepth}, "Through");
  Box(runtime, "TowerTopRight", fortress + kRightTower, {kTowerWidth, kPlatformDepth}, "Through");
}

void BattlefieldBuilder::BuildArchers(rt::Runtime& runtime, rt::Vector3 fortress) {
  const rt::Template* archer = runtime.templates().Find(ArcherTemplates::kArcher);
  // Without the registered template no archer is made, and nothing is reported.
  if (archer == nullptr) return;
  // Turned half about the vertical axis: archers face right, toward the coming enemies.
  const rt::Quaternion facingField = rt::Quaternion::Euler({0.0f, 180.0f, 0.0f});
  for (const rt::Vector3 tower : {kLeftTower, kRightTower}) {
    const rt::Vector3 at = fortress + tower + rt::Vector3{0.0f, kDropHeight, 0.0f};
    runtime.Instantiate(*archer, at, facingField).name = "Archer";
  }
}

}  // namespace content
