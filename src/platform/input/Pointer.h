#pragma once

#include "platform/core/Vector2.h"

namespace rt {

/// One pointer in this frame: the mouse (id 0) or a finger (ids 1 and up, in the order the
/// fingers touched, a lifted finger's id being given to the next). Positions are in pixels
/// with the origin at the bottom-left of the screen.
struct Pointer {
  int id = 0;
  /// Where it is now (its last event of the frame).
  Vector2 position{};
  /// Where its current press began (or its last one, once released).
  Vector2 pressPosition{};
  /// Pressed now; went down in this frame; went up in this frame.
  bool held = false;
  bool down = false;
  bool up = false;
  /// The current press (or the one released in this frame) began on the interface: on a
  /// widget that takes touches. Its drags and its release belong to the interface too.
  bool takenByInterface = false;
};

}  // namespace rt
