#include "content/EconomyFile.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <optional>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace content {

namespace {

using nlohmann::json;

struct Fault {
  std::string message;
};

// Reads the parsed document, naming where a fault is: "archer 2, step 1". Lists are counted
// from 1 in file order.
class Reader {
 public:
  explicit Reader(const std::string& fileName) : fileName_(fileName) {}

  Economy Read(const json& root) {
    if (!root.is_object()) Fail("", "", "must be a JSON object" + Got(root));
    // "about" is the designer's note on the numbers; it is not read.
    RefuseUnknown(root, {"about", "wallPrice", "wallExtraPerUpgrade", "wallLevels", "packs", "archers", "videoReward"}, "");
    Economy economy;
    economy.wallPrice = Int(root, "wallPrice", "", 1);
    if (root.contains("videoReward")) economy.videoReward = Int(root, "videoReward", "", 1);
    economy.wallExtraPerUpgrade = Number(root, "wallExtraPerUpgrade", "");
    const json& levels = Array(root, "wallLevels", "", 1);
    for (size_t i = 0; i < levels.size(); ++i) {
      const std::string place = "wall level " + std::to_string(i + 1);
      if (!levels[i].is_number()) Fail(place, "", "must be a number" + Got(levels[i]));
      const double health = levels[i].get<double>();
      if (!(health > 0.0) || health > FLT_MAX) Fail(place, "", "must be a health above 0" + Got(levels[i]));
      if (!economy.wallLevels.empty() && health < economy.wallLevels.back())
        Fail(place, "", "must not be below the level before it" + Got(levels[i]));
      economy.wallLevels.push_back(static_cast<float>(health));
    }
    const json& packs = Array(root, "packs", "", 0);
    std::set<int> items;
    for (size_t i = 0; i < packs.size(); ++i) {
      Economy::Pack pack = Pack(packs[i], "pack " + std::to_string(i + 1));
      if (!items.insert(static_cast<int>(pack.item)).second)
        Fail("pack " + std::to_string(i + 1), "item", "is sold by an earlier pack already");
      economy.packs.push_back(std::move(pack));
    }
    const json& archers = Array(root, "archers", "", 0);
    std::set<std::string> ids;
    for (size_t i = 0; i < archers.size(); ++i) {
      const std::string place = "archer " + std::to_string(i + 1);
      Economy::ArcherType type = Archer(archers[i], place);
      if (!ids.insert(type.ID).second) Fail(place, "ID", "is used by an earlier archer (\"" + type.ID + "\")");
      economy.archers.push_back(std::move(type));
    }
    return economy;
  }

 private:
  Economy::Pack Pack(const json& entry, const std::string& place) {
    Object(entry, place);
    RefuseUnknown(entry, {"item", "name", "price", "amount"}, place);
    Economy::Pack pack;
    const std::string item = String(entry, "item", place);
    if (item == "DoubleArrow") pack.item = ShopItemReward::ItemType::DoubleArrow;
    else if (item == "Posion") pack.item = ShopItemReward::ItemType::Posion;
    else if (item == "Freeze") pack.item = ShopItemReward::ItemType::Freeze;
    else Fail(place, "item", "must be \"DoubleArrow\", \"Posion\" or \"Freeze\" (got \"" + item + "\")");
    pack.name = String(entry, "name", place);
    pack.price = Int(entry, "price", place, 1);
    pack.amount = Int(entry, "amount", place, 1);
    return pack;
  }

  Economy::ArcherType Archer(const json& entry, const std::string& place) {
    Object(entry, place);
    RefuseUnknown(entry,
                  {"ID", "name", "price", "criticalDamagePercent", "double", "effect", "damageMin", "damageMax", "steps"},
                  place);
    Economy::ArcherType type;
    type.ID = String(entry, "ID", place);
    if (type.ID.empty()) Fail(place, "ID", "must not be empty");
    type.name = String(entry, "name", place);
    type.price = Int(entry, "price", place, 0);
    type.criticalDamagePercent = Number(entry, "criticalDamagePercent", place);
    const json& twin = Field(entry, "double", place);
    if (!twin.is_boolean()) Fail(place, "double", "must be true or false" + Got(twin));
    type.numberOfArrow = twin.get<bool>() ? NumberArrow::Double : NumberArrow::Single;
    const std::string effect = String(entry, "effect", place);
    if (effect == "NONE") type.effect = WEAPON_EFFECT::NONE;
    else if (effect == "POISON") type.effect = WEAPON_EFFECT::POISON;
    else if (effect == "FREEZE") type.effect = WEAPON_EFFECT::FREEZE;
    else if (effect == "LIGHTING") type.effect = WEAPON_EFFECT::LIGHTING;
    else Fail(place, "effect", "must be \"NONE\", \"POISON\", \"FREEZE\" or \"LIGHTING\" (got \"" + effect + "\")");
    type.damageMin = Int(entry, "damageMin", place, 0);
    type.damageMax = Int(entry, "damageMax", place, type.damageMin);
    const json& steps = Array(entry, "steps", place, 0);
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string at = place + ", step " + std::to_string(i + 1);
      Object(steps[i], at);
      RefuseUnknown(steps[i], {"price", "rangeDamageStep", "criticalStep"}, at);
      UpgradeStep step;
      step.price = Int(steps[i], "price", at, 1);
      step.rangeDamageStep = Int(steps[i], "rangeDamageStep", at, 0);
      step.criticalStep = Int(steps[i], "criticalStep", at, 0);
      type.steps.push_back(step);
    }
    return type;
  }

  // ---- Fields --------------------------------------------------------------------------

  const json& Field(const json& object, const char* field, const std::string& place) {
    auto it = object.find(field);
    if (it == object.end()) Fail(place, field, "is missing");
    return *it;
  }

  int Int(const json& object, const char* field, const std::string& place, int64_t least) {
    const json& value = Field(object, field, place);
    if (!value.is_number_integer()) Fail(place, field, "must be a whole number" + Got(value));
    if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                   : value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)
      Fail(place, field, "must fit in 32 bits" + Got(value));
    if (value.get<int64_t>() < least) Fail(place, field, "must be at least " + std::to_string(least) + Got(value));
    return static_cast<int>(value.get<int64_t>());
  }

  // Every number of the economy is a share or a percentage: 0 or more.
  float Number(const json& object, const char* field, const std::string& place) {
    const json& value = Field(object, field, place);
    if (!value.is_number()) Fail(place, field, "must be a number" + Got(value));
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) Fail(place, field, "is out of range" + Got(value));
    if (number < 0.0) Fail(place, field, "must not be negative" + Got(value));
    return static_cast<float>(number);
  }

  std::string String(const json& object, const char* field, const std::string& place) {
    const json& value = Field(object, field, place);
    if (!value.is_string()) Fail(place, field, "must be a text" + Got(value));
    return value.get<std::string>();
  }

  const json& Array(const json& object, const char* field, const std::string& place, size_t least) {
    const json& value = Field(object, field, place);
    if (!value.is_array()) Fail(place, field, "must be a list" + Got(value));
    if (value.size() < least) Fail(place, field, "must list at least " + std::to_string(least) + " entry");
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
};

}  // namespace

EconomyFile EconomyFile::Parse(std::string_view text, const std::string& fileName) {
  EconomyFile file;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    file.error_ = fileName + ": is not valid JSON (" + e.what() + ")";
    return file;
  }
  try {
    file.economy_ = Reader(fileName).Read(root);
  } catch (const Fault& fault) {
    file.error_ = fault.message;
  }
  return file;
}

EconomyFile EconomyFile::LoadAsset(std::string_view assetPath) {
  const std::string where = rt::Assets::Describe(assetPath);
  const std::optional<std::string> text = rt::Assets::Read(assetPath);
  if (!text) {
    EconomyFile file;
    file.error_ = where + ": cannot be read";
    return file;
  }
  return Parse(*text, where);
}

bool EconomyFile::LoadCurrent(std::string_view assetPath) {
  EconomyFile file = LoadAsset(assetPath);
  if (!file.ok()) {
    rt::Log::Error(file.error());
    return false;
  }
  Economy::SetCurrent(file.economy_);
  return true;
}

}  // namespace content
