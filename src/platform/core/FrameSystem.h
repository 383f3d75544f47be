#pragma once

namespace rt {

/// A service of the runtime that takes part in the frame (physics, animation, drawing).
/// The runtime owns its systems and calls them at their phase of Runtime::RunFrame.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// Once per fixed step, after the every-physics-step hooks.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  /// Once per frame, after routines and delayed calls.
  virtual void Animate(float /*deltaTime*/) {}
  /// Once per frame, after the after-every-frame hooks.
  virtual void Draw() {}
  /// After the objects of an unloaded scene have been released.
  virtual void SceneUnloaded() {}
};

}  // namespace rt
