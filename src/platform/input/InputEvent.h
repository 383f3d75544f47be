#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/Key.h"

namespace rt {

/// One thing the player did, as a backend reports it. Pointer positions are in pixels with
/// the origin at the bottom-left of the screen; `pointer` is the pointer's id (0 the mouse,
/// 1 and up the fingers, see Input).
struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Quit };
  Type type = Type::KeyDown;
  Key key = Key::None;
  Vector2 position{};
  int pointer = 0;
};

}  // namespace rt
