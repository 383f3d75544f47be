/*
 * Turns the economy's JSON text into an Economy, or into one error message. LoadCurrent calls
 * LoadAsset, which reads the text and passes it to Parse; Parse builds the JSON tree and gives it
 * to a Reader. The Reader walks the tree from the top, with Pack and Archer reading the list
 * entries, and the first broken rule throws a Fault that Parse catches and stores as the error.
 * The outcome is carried by the error text: empty means the economy was read whole.
 */
#include "content/EconomyFile.h"

#include <cfloat>
#include <nlohmann/json.hpp>
#include <set>
#include <optional>
#include <utility>

#include "content/CheckedJsonReader.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace content {

namespace {

using nlohmann::json;

// Reads the parsed document, naming where a fault is: "archer 2, step 1". Lists are counted
// from 1 in file order.
class Reader : private CheckedJsonReader {
 public:
  explicit Reader(const std::string& fileName)
      : CheckedJsonReader(fileName, Layout::PlaceThenProblem, Quote::Cut) {}

  // Unknown fields are refused before the known ones are read, so a misspelt "wallPrise" is
  // reported under its own name and not as a missing "wallPrice".
  Economy Read(const json& root) {
    if (!root.is_object()) Fail("", "", "must be a JSON object" + Got(root));
    // "about" is the designer's note on the numbers; it is not read.
    RefuseUnknown(root, {"about", "wallPrice", "wallExtraPerUpgrade", "wallLevels", "packs", "archers", "videoReward"}, "");
    Economy economy;
    economy.wallPrice = IntAtLeast(root, "wallPrice", "", 1);
    // When absent, the default in Economy stays; when present, it must pass the same check as a
    // required field, so 0 is refused.
    if (root.contains("videoReward")) economy.videoReward = IntAtLeast(root, "videoReward", "", 1);
    economy.wallExtraPerUpgrade = Share(root, "wallExtraPerUpgrade", "");
    const json& levels = ArrayOfAtLeast(root, "wallLevels", "", 1);
    for (size_t i = 0; i < levels.size(); ++i) {
      const std::string place = "wall level " + std::to_string(i + 1);
      if (!levels[i].is_number()) Fail(place, "", "must be a number" + Got(levels[i]));
      const double health = levels[i].get<double>();
      if (!(health > 0.0) || health > FLT_MAX) Fail(place, "", "must be a health above 0" + Got(levels[i]));
      // The first entry has nothing before it, and back() must not be called on an empty list.
      // With 100 and then 90, the second is refused as "wall level 2".
      if (!economy.wallLevels.empty() && health < economy.wallLevels.back())
        Fail(place, "", "must not be below the level before it" + Got(levels[i]));
      economy.wallLevels.push_back(static_cast<float>(health));
    }
    const json& packs = ArrayOfAtLeast(root, "packs", "", 0);
    std::set<int> items;
    for (size_t i = 0; i < packs.size(); ++i) {
      Economy::Pack pack = Pack(packs[i], "pack " + std::to_string(i + 1));
      // insert gives false in .second when the item is in the set already, so the later of two
      // packs is the one named in the error.
      if (!items.insert(static_cast<int>(pack.item)).second)
        Fail("pack " + std::to_string(i + 1), "item", "is sold by an earlier pack already");
      economy.packs.push_back(std::move(pack));
    }
    const json& archers = ArrayOfAtLeast(root, "archers", "", 0);
    std::set<std::string> ids;
    for (size_t i = 0; i < archers.size(); ++i) {
      const std::string place = "archer " + std::to_string(i + 1);
      Economy::ArcherType type = Archer(archers[i], place);
      // Checked before the type is moved into the list, since the message still needs its ID.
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
    // The match is exact, case included. Fail does not return, so a name outside these three can
    // never leave the pack with its default item.
    if (item == "DoubleArrow") pack.item = ShopItemReward::ItemType::DoubleArrow;
    else if (item == "Posion") pack.item = ShopItemReward::ItemType::Posion;
    else if (item == "Freeze") pack.item = ShopItemReward::ItemType::Freeze;
    else Fail(place, "item", "must be \"DoubleArrow\", \"Posion\" or \"Freeze\" (got \"" + item + "\")");
    pack.name = String(entry, "name", place);
    pack.price = IntAtLeast(entry, "price", place, 1);
    pack.amount = IntAtLeast(entry, "amount", place, 1);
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
    type.price = IntAtLeast(entry, "price", place, 0);
    type.criticalDamagePercent = Share(entry, "criticalDamagePercent", place);
    // The base reader has no method for booleans, so the raw field is fetched and tested here; a 0
    // or 1 is refused.
    const json& twin = Field(entry, "double", place);
    if (!twin.is_boolean()) Fail(place, "double", "must be true or false" + Got(twin));
    type.numberOfArrow = twin.get<bool>() ? NumberArrow::Double : NumberArrow::Single;
    const std::string effect = String(entry, "effect", place);
    if (effect == "NONE") type.effect = WEAPON_EFFECT::NONE;
    else if (effect == "POISON") type.effect = WEAPON_EFFECT::POISON;
    else if (effect == "FREEZE") type.effect = WEAPON_EFFECT::FREEZE;
    else if (effect == "LIGHTING") type.effect = WEAPON_EFFECT::LIGHTING;
    else Fail(place, "effect", "must be \"NONE\", \"POISON\", \"FREEZE\" or \"LIGHTING\" (got \"" + effect + "\")");
    type.damageMin = IntAtLeast(entry, "damageMin", place, 0);
    // The minimum just read is the lower limit here, so damageMin has to be read first. With
    // damageMin 30, a damageMax of 20 fails with "must be at least 30 (got 20)", while 30 passes
    // and gives a fixed damage.
    type.damageMax = IntAtLeast(entry, "damageMax", place, type.damageMin);
    const json& steps = ArrayOfAtLeast(entry, "steps", place, 0);
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string at = place + ", step " + std::to_string(i + 1);
      Object(steps[i], at);
      RefuseUnknown(steps[i], {"price", "rangeDamageStep", "criticalStep"}, at);
      UpgradeStep step;
      step.price = IntAtLeast(steps[i], "price", at, 1);
      step.rangeDamageStep = IntAtLeast(steps[i], "rangeDamageStep", at, 0);
      step.criticalStep = IntAtLeast(steps[i], "criticalStep", at, 0);
      type.steps.push_back(step);
    }
    return type;
  }

  // ---- Fields --------------------------------------------------------------------------

  int IntAtLeast(const json& object, const char* field, const std::string& place, int least) {
    const int value = Int(object, field, place);
    if (value < least) Fail(place, field, "must be at least " + std::to_string(least) + Got(Field(object, field, place)));
    return value;
  }

  // Every number of the economy is a share or a percentage: 0 or more. A negative is refused
  // even where it would round to 0 as a float.
  float Share(const json& object, const char* field, const std::string& place) {
    const float share = Number(object, field, place);
    const json& value = Field(object, field, place);
    if (value.get<double>() < 0.0) Fail(place, field, "must not be negative" + Got(value));
    return share;
  }

  // With `least` 0, as for packs, archers and steps, an empty list passes, but a missing field is
  // still refused. The result refers into the document being read.
  const json& ArrayOfAtLeast(const json& object, const char* field, const std::string& place, size_t least) {
    const json& value = Array(object, field, place);
    if (value.size() < least) Fail(place, field, "must list at least " + std::to_string(least) + " entry");
    return value;
  }
};

}  // namespace

// Bad syntax and broken rules are caught apart: the parser's exception gets the file name put
// before it, while a Fault's message names the file already. The economy is assigned only once
// Read has returned, so after a fault it still holds its defaults and no half-read lists.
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
  } catch (const CheckedJsonReader::Fault& fault) {
    file.error_ = fault.message;
  }
  return file;
}

EconomyFile EconomyFile::LoadAsset(std::string_view assetPath) {
  // Taken before the read, so that a failed read and a fault found by Parse name the file in the
  // same way.
  const std::string where = rt::Assets::Describe(assetPath);
  const std::optional<std::string> text = rt::Assets::Read(assetPath);
  if (!text) {
    EconomyFile file;
    file.error_ = where + ": cannot be read";
    return file;
  }
  return Parse(*text, where);
}

// A bad file leaves the run's economy as it was. If none was set yet, the next Economy::Current
// call reads the default asset itself, whatever `assetPath` was given here.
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
