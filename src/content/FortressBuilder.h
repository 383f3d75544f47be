#pragma once

#include "platform/core/Vector3.h"

namespace rt {
class Runtime;
}

namespace content {

/// Where the fortress stands unless the scene says otherwise: the left end of the
/// battlefield, in view of a camera at the origin.
inline constexpr rt::Vector3 kFortressPosition{-6.6f, -1.2f, 0.0f};

/// Adds the level's fortress to the scene being built: an object "Fortress" at `position`
/// (on the layer "Player" when that layer is named) with its picture ("fortress_0" intact
/// to "fortress_3" destroyed), a solid box for the enemies to strike and a TheFortrest with
/// three levels of 1000, 1500 and 2000 health. The position is set before the fortress's
/// creation hook, which takes it as its rest position.
void BuildFortress(rt::Runtime& runtime, rt::Vector3 position = kFortressPosition);

}  // namespace content
