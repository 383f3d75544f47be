#pragma once

#include <string>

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

  /// What tells an archer of `type` apart on the field: its look (the name its poses'
  /// sprites start with: a hood of the type's colour and an emblem of its own, a pale hood
  /// with a snowflake for freeze arrows, a purple one with a drop for poison, a gold one with
  /// crossed arrows for a double shot, the plain archer's green with a chevron) and the sound
  /// of its shot.
  static std::string Look(const Economy::ArcherType& type);
  static std::string ShotSound(const Economy::ArcherType& type);
  /// Gives an archer made from the archer template the look and the shot of its type: its
  /// poses, its shot's sound, and two arrows a shot for a double-arrow type.
  static void Dress(rt::GameObject& archer, const Economy::ArcherType& type);
};

}  // namespace content
