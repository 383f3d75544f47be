#include "content/LevelFile.h"

#include <algorithm>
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

// The shipped file nests seven deep and weighs a few kilobytes; these leave ample room and
// keep a hostile file from exhausting the stack or the memory.
constexpr int kMaxDepth = 32;
constexpr std::uintmax_t kMaxBytes = 1 << 20;
// How much of a value an error message quotes.
constexpr size_t kQuoteBytes = CheckedJsonReader::kQuoteBytes;

// The deepest nesting of lists and objects in text, counted without parsing, so that a file
// nested too deep is refused before any recursive code sees it. Brackets inside strings do
// not count.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// The JSON reader's message with the token it stopped at cut to a short prefix: it quotes
// the whole token, and an unterminated string runs to the end of the file. The token may
// hold any text, the reader's own words included, so its end is found from the message's
// end: a closing quote, or one followed by "; expected " and one of the reader's token names.
std::string ShortParseError(const std::string& what) {
  // Whatever the message holds, it stays short.
  constexpr size_t kMostBytes = 6 * kQuoteBytes;
  const auto capped = [](std::string text) {
    return text.size() > kMostBytes ? text.substr(0, kMostBytes) + "..." : text;
  };
  constexpr std::string_view kMarker = "last read: '";
  static constexpr std::string_view kExpected[] = {
      "<uninitialized>", "true literal", "false literal", "null literal", "string literal",
      "number literal", "'['", "'{'", "']'", "'}'", "':'", "','", "<parse error>", "end of input",
      "'[', '{', or a literal", "unknown token"};
  const size_t at = what.find(kMarker);
  size_t end = std::string::npos;
  if (at != std::string::npos) {
    const std::string_view text = what;
    for (std::string_view name : kExpected) {
      const std::string suffix = "'; expected " + std::string(name);
      if (text.ends_with(suffix)) end = what.size() - suffix.size();
    }
    if (end == std::string::npos && text.ends_with('\'')) end = what.size() - 1;
  }
  const size_t start = at + kMarker.size();
  if (at == std::string::npos || end == std::string::npos || end < start) return capped(what);
  if (end - start <= kQuoteBytes) return capped(what);
  return capped(what.substr(0, start + kQuoteBytes) + "..." + what.substr(end));
}

// Reads the parsed document into levels, naming where a fault is: "level 2, wave 1,
// group 3". Levels, waves and groups are counted from 1 in file order. The file comes from
// outside too (--levels), so a message quotes a value by its first bytes only.
class Reader : private CheckedJsonReader {
 public:
  Reader(const std::string& fileName, const rt::TemplateRegistry& templates)
      : CheckedJsonReader(fileName, Layout::PlaceThenProblem, Quote::Short), templates_(templates) {}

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
    wave.wait = NotNegative(entry, "wait", place);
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
    group.wait = NotNegative(entry, "wait", place);
    group.numberEnemy = Count(entry, "numberEnemy", place);
    group.rate = NotNegative(entry, "rate", place);
    // The overrides only act when greater than 0, so any value is harmless; absent means 0.
    if (entry.contains("customHealth")) group.customHealth = Int(entry, "customHealth", place);
    if (entry.contains("customSpeed")) group.customSpeed = Number(entry, "customSpeed", place);
    if (entry.contains("customAttackDmg")) group.customAttackDmg = Number(entry, "customAttackDmg", place);
    return group;
  }

  // A whole number of things (enemies, experience points): 0 or more.
  int Count(const json& object, const char* field, const std::string& place) {
    const int count = Int(object, field, place);
    if (count < 0) Fail(place, field, "must not be negative" + Got(Field(object, field, place)));
    return count;
  }

  const rt::TemplateRegistry& templates_;
};

}  // namespace

LevelFile LevelFile::Parse(std::string_view text, const std::string& fileName, const rt::TemplateRegistry& templates) {
  LevelFile file;
  if (text.size() > kMaxBytes) {
    file.error_ = fileName + ": is too large (" + std::to_string(text.size()) + " bytes; at most " +
                  std::to_string(kMaxBytes) + ")";
    return file;
  }
  if (NestingDepth(text) > kMaxDepth) {
    file.error_ = fileName + ": nests lists and objects more than " + std::to_string(kMaxDepth) + " deep";
    return file;
  }
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // Not only parse_error: a number too large for a double ("1e400") is reported as
    // out_of_range, and must refuse the file like any other fault instead of ending the game.
    file.error_ = fileName + ": is not valid JSON (" + ShortParseError(e.what()) + ")";
    return file;
  }
  try {
    file.levels_ = Reader(fileName, templates).Levels(root);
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
