/*
 * Looks up a clip's length by exact name, giving 0 where there is none to read.
 */
#include "game/fx/AnimationHelper.h"

float AnimationHelper::getAnimationLength(const rt::Animator* animator, const std::string& animName) {
  if (animator == nullptr || !animator->isInitialized()) return 0.0f;
  for (const rt::AnimationClip& clip : animator->clips())
    if (clip.name == animName) return clip.length;
  return 0.0f;
}
