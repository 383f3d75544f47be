#pragma once

namespace rt {

/// How a rigid body moves. Dynamic: gravity, forces and contacts move it. Kinematic: only
/// its own velocity moves it; nothing pushes it. Static: it does not move.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

}  // namespace rt
