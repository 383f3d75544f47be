#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace rt {

/// A point of a clip at which playback calls a named operation on the behaviours of the
/// animated object (Behaviour::SetEventHandler registers them).
struct AnimationEvent {
  /// Seconds from the start of the clip, at clip speed 1.
  float time = 0.0f;
  /// The name the receiving behaviour registered its handler under.
  std::string operation{};
  /// Handed to the handler as it is; unused fields stay empty.
  EventArgument argument{};
};

}  // namespace rt
