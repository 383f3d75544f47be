#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/Key.h"

namespace rt {

/// One thing the player did, as a backend reports it. Pointer positions are in pixels with
/// the origin at the bottom-left of the screen.
struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Quit };
  Type type = Type::KeyDown;
  Key key = Key::None;
  Vector2 position{};
};

}  // namespace rt
