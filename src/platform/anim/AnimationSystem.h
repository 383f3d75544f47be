#pragma once

#include <vector>

#include "platform/core/Handle.h"

namespace rt {

class Animator;

/// Advances every animator once a frame, at the animation step of the frame (after the
/// timed routines and delayed calls, before the after-every-frame hooks), in the order the
/// animators were created. Like every hook of the frame loop, an animator waits for its
/// start hook: one made during a frame (by a hook, a routine, an event of this step) plays
/// from the next frame, so its clip events never reach its object's behaviours before their
/// start hooks.
class AnimationSystem {
 public:
  /// Called by an animator when it is created.
  void Add(Animator& animator);
  /// Advances each live, active animator by the scaled frame time.
  void Advance(float deltaTime);
  /// Forgets the animators of the unloaded scene.
  void SceneUnloaded();

 private:
  void DropGone();

  std::vector<Handle<Animator>> animators_;
};

}  // namespace rt
