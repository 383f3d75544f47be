#pragma once

#include "content/FortressBuilder.h"
#include "platform/core/Vector3.h"

namespace rt {
class Runtime;
}

namespace content {

/// What stands on the fortress: the archers and the tower tops they stand on. (The ground of
/// the field itself is the enemies' spawner's.)
class BattlefieldBuilder {
 public:
  /// Tops of the fortress's two towers, from the fortress's position (its picture's towers).
  static constexpr rt::Vector3 kLeftTower{-0.88f, 1.04f, 0.0f};
  static constexpr rt::Vector3 kRightTower{0.88f, 1.04f, 0.0f};

  /// On each tower of the fortress at `fortress`, a one-way platform ("Ground", tagged
  /// "Through") that the archers land on from above.
  static void BuildWallTops(rt::Runtime& runtime, rt::Vector3 fortress = kFortressPosition);
  /// Two archers, one above each tower, turned to face the field; they drop onto the towers.
  static void BuildArchers(rt::Runtime& runtime, rt::Vector3 fortress = kFortressPosition);
};

}  // namespace content
