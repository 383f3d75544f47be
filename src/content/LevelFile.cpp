#include "content/LevelFile.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "content/CheckedJsonReader.h"
#include "platform/assets/Assets.h"

namespace content {

namespace {

using nlohmann::json;

constexpr size_t kMaxBytes = CheckedJsonReader::kMaxBytes;

// Reads the file into levels, naming where a fault is: "level 2, wave 1, group 3". Levels, waves and groups are counted from 1 in file order. The file comes from
// outside too (--levels), so a message quotes a value by its first bytes only.
class Reader : private CheckedJsonReader {
 public:
  Reader(const std::string& fileName, const rt::TemplateRegistry& templates)
      : CheckedJsonReader(fileName), templates_(templates) {}

  std::vector<LevelDefinition> Levels(std::string_view text) {
    const json root = Parse(text);
    if (!root.is_object()) Fail("", "", "must be a JSON object with a \"levels\" list" + Got(root));
    RefuseUnknown(root, {"levels"}, "");
    const json& list = Array(root, "levels", "");
    if (list.empty()) Fail("", "levels", "must list at least one level");
    std::vector<LevelDefinition> levels;
    for (size_t i = 0; i < list.size(); ++i) levels.push_back(Level(list[i], static_cast<int>(i) + 1));
    return levels;
  }

 private:
  LevelDefinition Level(const json& entry, int position) {
    const std::string place = "level " + std::to_string(position);
    Object(entry, place);
    RefuseUnknown(entry, {"level", "defaultExp", "backgroundSprite", "Waves"}, place);
    LevelDefinition level;
    level.level = Int(entry, "level", place);
    if (level.level != position)
      Fail(place, "level",
           "must be " + std::to_string(position) + ": levels are numbered 1, 2, 3, ... in order (got " +
               std::to_string(level.level) + ")");
    level.defaultExp = IntIn(entry, "defaultExp", place, 0, kMostExp);
    level.backgroundSprite = String(entry, "backgroundSprite", place);
    const json& waves = Array(entry, "Waves", place);
    for (size_t i = 0; i < waves.size(); ++i)
      level.Waves.push_back(Wave(waves[i], place + ", wave " + std::to_string(i + 1)));
    return level;
  }

  EnemyWave Wave(const json& entry, const std::string& place) {
    Object(entry, place);
    RefuseUnknown(entry, {"wait", "enemySpawns"}, place);
    EnemyWave wave;
    wave.wait = NumberIn(entry, "wait", place, 0.0, kMostSeconds);
    const json& groups = Array(entry, "enemySpawns", place);
    for (size_t i = 0; i < groups.size(); ++i)
      wave.enemySpawns.push_back(Group(groups[i], place + ", group " + std::to_string(i + 1)));
    return wave;
  }

  EnemySpawn Group(const json& entry, const std::string& place) {
    Object(entry, place);
    RefuseUnknown(entry, {"enemy", "wait", "numberEnemy", "rate", "customHealth", "customSpeed", "customAttackDmg"},
                  place);
    EnemySpawn group;
    const std::string enemy = String(entry, "enemy", place);
    group.enemy = templates_.Find(enemy);
    if (group.enemy == nullptr) Fail(place, "enemy", "names no known enemy template (" + Quoted(enemy) + ")");
    group.wait = NumberIn(entry, "wait", place, 0.0, kMostSeconds);
    group.numberEnemy = IntIn(entry, "numberEnemy", place, 0, kMostEnemies);
    group.rate = NumberIn(entry, "rate", place, 0.0, kMostSeconds);
    // The overrides only act when greater than 0 (absent means 0, the template's own value).
    if (entry.contains("customHealth")) group.customHealth = IntIn(entry, "customHealth", place, 0, kMostHealth);
    if (entry.contains("customSpeed"))
      group.customSpeed = NumberIn(entry, "customSpeed", place, 0.0, kMostSpeed);
    if (entry.contains("customAttackDmg"))
      group.customAttackDmg = NumberIn(entry, "customAttackDmg", place, 0.0, kMostHealth);
    return group;
  }

  // The ranges of the file's numbers (see LevelFile): far beyond any level a person would
  // play, and small enough that no sum or product of them overflows or stalls a run.
  static constexpr int kMostExp = 1000000;
  static constexpr double kMostSeconds = 3600.0;
  static constexpr int kMostEnemies = 10000;
  static constexpr int kMostHealth = 10000000;
  static constexpr double kMostSpeed = 100.0;

  const rt::TemplateRegistry& templates_;
};

}  // namespace

LevelFile LevelFile::Parse(std::string_view text, const std::string& fileName, const rt::TemplateRegistry& templates) {
  LevelFile file;
  try {
    file.levels_ = Reader(fileName, templates).Levels(text);
  } catch (const CheckedJsonReader::Fault& fault) {
    file.error_ = fault.message;
  }
  return file;
}

LevelFile LevelFile::Load(const std::filesystem::path& path, const rt::TemplateRegistry& templates) {
  LevelFile file;
  // Only a regular file: a FIFO would block the read for ever, a device never end.
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  if (type != std::filesystem::file_type::regular) {
    file.error_ = path.string() + ": cannot be read";
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none) {
      file.error_ += " (not a regular file)";
    }
    return file;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxBytes) {
    file.error_ = path.string() + ": is too large (" + std::to_string(size) + " bytes; at most " +
                  std::to_string(kMaxBytes) + ")";
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    file.error_ = path.string() + ": cannot be read";
    return file;
  }
  // At most one byte past the limit is read, so a file that grew since the check is refused
  // by Parse instead of read whole.
  std::string text(static_cast<size_t>(kMaxBytes) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return Parse(text, path.string(), templates);
}

LevelFile LevelFile::LoadAsset(const rt::TemplateRegistry& templates, std::string_view assetPath) {
  const std::string where = rt::Assets::Describe(assetPath);
  const std::optional<std::string> text = rt::Assets::Read(assetPath);
  if (!text) {
    LevelFile file;
    file.error_ = where + ": cannot be read";
    return file;
  }
  return Parse(*text, where, templates);
}

}  // namespace content
