#include "content/LevelFile.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/assets/Assets.h"

namespace content {

namespace {

using nlohmann::json;

// Thrown at the first fault and caught in Parse, which turns it into the file's one error.
struct Fault {
  std::string message;
};

// Reads the parsed document into levels, naming where a fault is: "level 2, wave 1,
// group 3". Levels, waves and groups are counted from 1 in file order.
class Reader {
 public:
  Reader(const std::string& fileName, const rt::TemplateRegistry& templates)
      : fileName_(fileName), templates_(templates) {}

  std::vector<LevelDefinition> Levels(const json& root) {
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
    level.defaultExp = Count(entry, "defaultExp", place);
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
    wave.wait = Seconds(entry, "wait", place);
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
    if (group.enemy == nullptr) Fail(place, "enemy", "names no known enemy template (\"" + enemy + "\")");
    group.wait = Seconds(entry, "wait", place);
    group.numberEnemy = Count(entry, "numberEnemy", place);
    group.rate = Seconds(entry, "rate", place);
    // The overrides only act when greater than 0, so any value is harmless; absent means 0.
    if (entry.contains("customHealth")) group.customHealth = Int(entry, "customHealth", place);
    if (entry.contains("customSpeed")) group.customSpeed = Number(entry, "customSpeed", place);
    if (entry.contains("customAttackDmg")) group.customAttackDmg = Number(entry, "customAttackDmg", place);
    return group;
  }

  // ---- Fields --------------------------------------------------------------------------

  const json& Field(const json& object, const char* field, const std::string& place) {
    auto it = object.find(field);
    if (it == object.end()) Fail(place, field, "is missing");
    return *it;
  }

  int Int(const json& object, const char* field, const std::string& place) {
    const json& value = Field(object, field, place);
    if (!value.is_number_integer()) Fail(place, field, "must be a whole number" + Got(value));
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                          : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
    if (!fits) Fail(place, field, "must fit in 32 bits" + Got(value));
    return static_cast<int>(value.get<int64_t>());
  }

  float Number(const json& object, const char* field, const std::string& place) {
    const json& value = Field(object, field, place);
    if (!value.is_number()) Fail(place, field, "must be a number" + Got(value));
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) Fail(place, field, "is out of range" + Got(value));
    return static_cast<float>(number);
  }

  // A whole number of things (enemies, experience points): 0 or more.
  int Count(const json& object, const char* field, const std::string& place) {
    const int count = Int(object, field, place);
    if (count < 0) Fail(place, field, "must not be negative" + Got(Field(object, field, place)));
    return count;
  }

  float Seconds(const json& object, const char* field, const std::string& place) {
    const float seconds = Number(object, field, place);
    if (seconds < 0.0f) Fail(place, field, "must not be negative" + Got(Field(object, field, place)));
    return seconds;
  }

  std::string String(const json& object, const char* field, const std::string& place) {
    const json& value = Field(object, field, place);
    if (!value.is_string()) Fail(place, field, "must be a text" + Got(value));
    return value.get<std::string>();
  }

  const json& Array(const json& object, const char* field, const std::string& place) {
    const json& value = Field(object, field, place);
    if (!value.is_array()) Fail(place, field, "must be a list" + Got(value));
    return value;
  }

  void Object(const json& value, const std::string& place) {
    if (!value.is_object()) Fail(place, "", "must be an object" + Got(value));
  }

  void RefuseUnknown(const json& object, std::initializer_list<const char*> known, const std::string& place) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool listed = false;
      for (const char* name : known) listed = listed || it.key() == name;
      if (!listed) Fail(place, it.key(), "is not a known field");
    }
  }

  static std::string Got(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return " (got " + text + ")";
  }

  [[noreturn]] void Fail(const std::string& place, const std::string& field, const std::string& problem) {
    std::string message = fileName_ + ": " + place;
    if (!field.empty()) message += (place.empty() ? "" : ", ") + std::string("field \"") + field + "\"";
    message += (place.empty() && field.empty() ? "" : " ") + problem;
    throw Fault{message};
  }

  const std::string& fileName_;
  const rt::TemplateRegistry& templates_;
};

}  // namespace

LevelFile LevelFile::Parse(std::string_view text, const std::string& fileName, const rt::TemplateRegistry& templates) {
  LevelFile file;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // Not only parse_error: a number too large for a double ("1e400") is reported as
    // out_of_range, and must refuse the file like any other fault instead of ending the game.
    file.error_ = fileName + ": is not valid JSON (" + e.what() + ")";
    return file;
  }
  try {
    file.levels_ = Reader(fileName, templates).Levels(root);
  } catch (const Fault& fault) {
    file.error_ = fault.message;
  }
  return file;
}

LevelFile LevelFile::Load(const std::filesystem::path& path, const rt::TemplateRegistry& templates) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LevelFile file;
    file.error_ = path.string() + ": cannot be read";
    return file;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string(), templates);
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
