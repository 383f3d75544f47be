#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace rt {

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(animator); }

void AnimationSystem::Advance(float deltaTime) {
  // By index up to the count at the start: event handlers may create animators.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i].Get()) a->Advance(deltaTime);
  DropGone();
}

void AnimationSystem::SceneUnloaded() { DropGone(); }

void AnimationSystem::DropGone() {
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const auto& h) { return !h.Exists(); }),
                   animators_.end());
}

}  // namespace rt
