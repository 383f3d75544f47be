#pragma once

#include "platform/core/Vector2.h"

/// The four corners of a combatant's box collider, shrunk by the skin width, from which the
/// raycast controller casts its rays.
struct RaycastOrigins {
  rt::Vector2 topLeft{};
  rt::Vector2 topRight{};
  rt::Vector2 bottomLeft{};
  rt::Vector2 bottomRight{};
};
