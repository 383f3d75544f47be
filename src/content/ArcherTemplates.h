#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/TemplateRegistry.h"

namespace content {

/// The archers and their arrows.
class ArcherTemplates {
 public:
  /// An arrow in flight: an ArrowProjectile on the "Arrow" layer with a trigger box on a
  /// body that does not turn by itself, a "head" child at its tip, and hit and miss sounds.
  static constexpr const char* kArrow = "Arrow";
  /// An archer facing left (turned about by the scene to face the field): a Player_Archer on
  /// the "Player" layer with its raycast controller on "Ground", a box probe ahead of it and
  /// below for the enemies, the animator below and kArrow as its arrow.
  static constexpr const char* kArcher = "Archer";

  static void Register(rt::TemplateRegistry& templates);

  /// Parameters "speed" (float); "isRunning", "isStunning", "isLoading", "isDead",
  /// "victory" and the status bools (bools); "shoot", "hit", "stun", "die2" (triggers).
  /// States Idle, Shoot, Reload, Hit, Stun and the two deaths; the first death's clip is
  /// "Die", whose length times the removal of a dead archer. Its clips show the poses of
  /// `look` (the sprites "<look>_idle", "<look>_aim", ...: an archer type's look).
  static std::shared_ptr<const rt::AnimatorController> Controller(const std::string& look = "archer");
};

}  // namespace content
