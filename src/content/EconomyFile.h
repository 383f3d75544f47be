#pragma once

#include <string>
#include <string_view>

#include "content/Economy.h"

namespace content {

/// The economy data file (assets/economy.json), read and checked as a whole: either all of
/// it is read, or there is one error naming the file, the place and the field.
///
/// Fields: "wallPrice" (int > 0), "wallExtraPerUpgrade" (number >= 0), "wallLevels" (list
/// of at least one health > 0, rising), "packs" (list of {"item": "DoubleArrow" | "Posion" |
/// "Freeze", "name", "price" > 0, "amount" > 0}, each item once), "archers" (list of {"ID"
/// (unique, not empty), "name", "price" >= 0, "criticalDamagePercent" >= 0, "double" (bool),
/// "effect": "NONE" | "POISON" | "FREEZE" | "LIGHTING", "damageMin" >= 0, "damageMax" >=
/// damageMin, "steps": list of {"price" > 0, "rangeDamageStep" >= 0, "criticalStep" >= 0}}).
/// "videoReward" (int > 0, optional: coins a watched rewarded video pays). "about" holds the
/// reasons for the numbers and is not read. Unknown fields are refused.
class EconomyFile {
 public:
  static constexpr std::string_view kAsset = "economy.json";

  /// Reads and checks the asset at `assetPath`.
  static EconomyFile LoadAsset(std::string_view assetPath = kAsset);
  /// Checks `text` as the content of a file called `fileName` (used in the error).
  static EconomyFile Parse(std::string_view text, const std::string& fileName);
  /// Reads the asset and makes it the run's economy; false (with the error logged) when bad.
  static bool LoadCurrent(std::string_view assetPath = kAsset);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const Economy& economy() const { return economy_; }

 private:
  Economy economy_;
  std::string error_;
};

}  // namespace content
