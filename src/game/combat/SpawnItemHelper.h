#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

/// A drop: when its enemy is hit or dies (the enemy calls Spawn), it may create one item
/// picked at random from its templates.
class SpawnItemHelper : public rt::Behaviour {
 public:
  SpawnItemHelper() { ticks_ = false; }

  /// The owner calls Spawn on each hit it survives.
  bool spawnWhenHit = false;
  /// The owner calls Spawn when it dies.
  bool spawnWhenDie = true;
  /// Probability 0..1 that one call creates an item; 1 always does.
  float chanceSpawn = 0.5f;
  /// The candidates, each equally likely; an empty entry creates nothing.
  std::vector<const rt::Template*> Items;
  /// Where the item is created; the own transform when not set.
  rt::Handle<rt::Transform> spawnPoint;

  /// Rolls the chance and, when it holds, creates a new instance (not pooled) of a random
  /// entry of Items at spawnPoint, unrotated.
  void Spawn();

  void Start() override;
};
