#pragma once

#include "content/Economy.h"

namespace rt {
class GameObject;
}
class UpgradedCharacterParameter;

namespace content {

/// The archer types of the economy as the game's UpgradedCharacterParameter records. A
/// record keeps its upgrade state in the save under its ID, so every record made for one
/// type (a shop card's, a level's archer's) reads and writes the same state.
class ArcherTypes {
 public:
  ArcherTypes() = delete;

  /// Adds the record of `type` to `object`.
  static UpgradedCharacterParameter& Add(rt::GameObject& object, const Economy::ArcherType& type);
};

}  // namespace content
