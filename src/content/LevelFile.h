#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelDefinition.h"
#include "platform/core/TemplateRegistry.h"

namespace content {

/// The level data file ("levels.json" of the assets), read and checked as a whole: either every
/// level is read, or there is one error naming the file, the level, the wave, the group and
/// the field, and no level at all.
///
/// The file is a JSON object with one field, "levels": a list of level objects numbered 1,
/// 2, 3, ... in order. A level has "level" (int), "defaultExp" (int, 0..1000000),
/// "backgroundSprite" (string) and "Waves" (list). A wave has "wait" (seconds, 0..3600) and
/// "enemySpawns" (list). A group has "enemy" (an enemy template's name), "wait" and "rate"
/// (seconds, 0..3600 each) and "numberEnemy" (int, 0..10000), and may have the overrides
/// "customHealth" (int, 0..10000000), "customSpeed" (0..100 units a second) and
/// "customAttackDmg" (0..10000000), 0 (the template's own value) when absent. A number out of
/// its range is refused, so that no level can overflow a count or outlast a run; fields not
/// listed here are refused, so a misspelt override cannot pass unnoticed. The caps and the
/// message form are CheckedJsonReader's.
class LevelFile {
 public:
  /// The shipped file's path among the assets.
  static constexpr const char* kAsset = "levels.json";

  /// Reads and checks the file; enemy names must be templates of `templates`.
  static LevelFile Load(const std::filesystem::path& path, const rt::TemplateRegistry& templates);
  /// Reads and checks a file of the assets (rt::Assets), kAsset by default; the error names
  /// where it was looked for.
  static LevelFile LoadAsset(const rt::TemplateRegistry& templates, std::string_view assetPath = kAsset);
  /// Checks `text` as the content of a file called `fileName` (used in the error).
  static LevelFile Parse(std::string_view text, const std::string& fileName, const rt::TemplateRegistry& templates);

  /// Whether every level was read.
  bool ok() const { return error_.empty(); }
  /// The one error, or empty.
  const std::string& error() const { return error_; }
  /// Every level in file order; empty when there is an error.
  const std::vector<LevelDefinition>& levels() const { return levels_; }

 private:
  std::vector<LevelDefinition> levels_;
  std::string error_;
};

}  // namespace content
