#pragma once

#include <vector>

#include "platform/core/Handle.h"

namespace rt {

class Animator;

/// Advances every animator once a frame, at the animation step of the frame (after the
/// timed routines and delayed calls, before the after-every-frame hooks), in the order the
/// animators were created. Animators made during the step start in the next frame.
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
