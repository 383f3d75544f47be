#pragma once

#include <string>

#include "platform/anim/Animator.h"

/// Reading animation data for timing.
class AnimationHelper {
 public:
  AnimationHelper() = delete;

  /// Length in seconds of the first clip called `animName` of the animator's controller;
  /// 0 when the animator is missing or not initialised (inactive, or without controller),
  /// or when no clip has that name.
  static float getAnimationLength(const rt::Animator* animator, const std::string& animName);
};
