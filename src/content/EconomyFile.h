#pragma once

#include <string>
#include <string_view>

#include "content/Economy.h"

namespace content {

/// The economy data file (assets/economy.json), read and checked as a whole: either all of
/// it is read, or there is one error naming the file, the place and the field.
///
/// Fields: "wallPrice" (int, 1..1000000 coins), "wallExtraPerUpgrade" (share, 0..1),
/// "wallLevels" (list of at least one health above 0 and at most 10000000, rising), "packs"
/// (list of {"item": "DoubleArrow" | "Posion" | "Freeze", "name", "price" (1..1000000),
/// "amount" (1..100)}, each item once), "archers" (list of {"ID" (unique, not empty), "name",
/// "price" (0..1000000), "criticalDamagePercent" (0..100), "double" (bool), "effect": "NONE" |
/// "POISON" | "FREEZE" | "LIGHTING", "damageMin" (0..1000000), "damageMax" (damageMin..1000000),
/// "steps": list of {"price" (1..1000000), "rangeDamageStep" (0..1000000), "criticalStep"
/// (0..100)}}), where every step together keeps the critical chance at most 100 % and the
/// damage at most 1000000. "videoReward" (int, 1..10000, optional: coins a watched rewarded
/// video pays). "interstitialEvery" (int, 1..100, optional: an interstitial is due at every
/// this-many level ends). "about" holds the reasons for the numbers and is not read. A
/// number out of its range is refused, and so are unknown fields. The caps and the message
/// form are CheckedJsonReader's.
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
