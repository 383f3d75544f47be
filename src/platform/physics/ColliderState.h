#pragma once

#include <vector>

#include "platform/physics/Affine2.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/FixtureBuilder.h"

class b2Body;
class b2Fixture;

namespace rt {

class Rigidbody2D;

/// What the physics world keeps for one collider. Internal to the physics world.
struct ColliderState {
  /// The static body of a collider no rigid body carries; kept while the collider lives.
  b2Body* ownBody = nullptr;
  /// The rigid body carrying the fixtures, or nullptr for the own body.
  Rigidbody2D* host = nullptr;
  /// The body the fixtures are on (nullptr: not built).
  b2Body* builtOn = nullptr;
  std::vector<b2Fixture*> fixtures;
  /// What the fixtures were built from: outline, outline-to-body map, Box2D filter.
  ColliderShape builtShape;
  Affine2 builtFrame;
  FixtureBuilder::Filter builtFilter;
  /// Reused while checking for changes, so steady syncs do not allocate.
  ColliderShape scratch;
  /// The own body's pose as last set (exact compare).
  bool ownPoseKnown = false;
  Vector2 ownPosition{};
  float ownAngle = 0.0f;
  bool warned = false;
  /// Waiting in the world's list of colliders to bring up to date.
  bool dirty = false;
  /// Its fixtures' boxes in the query index (one per fixture) and the layer they are filed
  /// under; -1 when not filed.
  std::vector<int> proxies;
  int indexLayer = -1;
  /// The last query that looked at this collider (each looks once, however many fixtures).
  unsigned queryStamp = 0;
};

}  // namespace rt
