#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace rt {

/// A way out of a state (or out of any state) into another, taken when every condition
/// holds. Taking it clears the triggers its conditions name.
struct AnimatorTransition {
  /// The state it leaves; ignored when `fromAnyState`.
  std::string from{};
  std::string to{};
  /// All must hold; none is allowed only together with `atClipEnd`.
  std::vector<AnimatorCondition> conditions{};
  /// Taken only when the clip of the state it leaves reaches its end (each loop's end for a
  /// looping clip, or any time after the end for a state that holds its last frame).
  bool atClipEnd = false;
  /// Leaves whatever state plays. Any-state transitions are tried before those of the state.
  bool fromAnyState = false;
  /// For any-state transitions: whether it may restart `to` while `to` already plays.
  bool canTransitionToSelf = false;
};

}  // namespace rt
