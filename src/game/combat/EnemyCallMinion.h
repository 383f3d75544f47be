#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"

namespace rt {
class GameObject;
}

/// Summons another enemy (a minion) onto the ground a short way in front of its owner. The
/// call is started by an animation event of the owner; CanCallMinion is the gate the owner
/// consults first. A minion is an ordinary enemy, outside the wave spawner's list.
class EnemyCallMinion : public rt::Behaviour {
 public:
  EnemyCallMinion() { ticks_ = false; }

  /// How often a call that finds no ground is tried again (0.1 s apart) before it is given
  /// up until the next pause has passed.
  static constexpr int kMaxRetries = 20;

  /// The enemy to summon.
  const rt::Template* minion = nullptr;
  /// What counts as ground for placing the minion.
  rt::LayerMask layerAsGround;
  /// Range of the pause between two calls, seconds.
  float delayCallMin = 3.0f;
  float delayCallMax = 6.0f;
  /// Range of the horizontal distance in front of the owner.
  float distanceMin = 1.0f;
  float distanceMax = 3.0f;
  /// Most minions of this caller active at once.
  int32_t numberMinionMax = 3;
  /// Game time of the last successful call.
  float lastCallTime = 0.0f;
  /// A call is in progress (it is waiting to retry).
  bool isSpawning = false;
  /// The current pause, drawn from [delayCallMin, delayCallMax].
  float delaySpawn = 0.0f;
  /// Every minion this caller has created.
  std::vector<rt::Handle<rt::GameObject>> listEnemy;

  /// Draws the first pause.
  void Start() override;

  /// Places a minion on the ground found below a point drawn in front of the owner; without
  /// ground there, tries again 0.1 s later, up to kMaxRetries times. A retry is dropped once
  /// the owner has died or gone.
  void CallMinion(bool isFacingRight);
  /// No call in progress, fewer than numberMinionMax minions active, and the pause over.
  bool CanCallMinion() const;
  /// How many of listEnemy are active.
  int32_t numberEnemyLive() const;

 private:
  void TryCall(bool isFacingRight);
  bool OwnerCanCall() const;
  void DrawPause();
  int retries_ = 0;
};
