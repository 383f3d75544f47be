#pragma once

#include <string>

namespace rt {

/// A state of an animator controller: it plays one clip.
struct AnimatorState {
  /// What a state whose clip does not loop does when the clip ends and no transition leaves.
  enum class ClipEnd {
    ReturnToDefault,  ///< enter the controller's default state
    Hold,             ///< stay on the last frame (a body lying after its death clip)
  };

  /// Exact and case-sensitive.
  std::string name{};
  /// The name of a clip of the same controller.
  std::string clip{};
  /// Multiplies the clip's rate; a negative speed counts as 0 (the state stands still).
  float speed = 1.0f;
  ClipEnd whenClipEnds = ClipEnd::ReturnToDefault;
};

}  // namespace rt
