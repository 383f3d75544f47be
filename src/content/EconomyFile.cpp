/*
 * Turns the economy's JSON text into an Economy, or into one error message. LoadAsset fetches the
 * text and passes it to Parse, which runs a Reader over it; the Reader checks each value as it
 * copies it and throws a Fault at the first bad one, which Parse catches and keeps as the error.
 * LoadCurrent goes one step further and makes a good result the economy of the run, leaving the
 * current one alone on failure.
 */
#include "content/EconomyFile.h"

#include <cstdint>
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
      : CheckedJsonReader(fileName) {}

  // Returns a complete economy or throws. The lists taken below are references into `root`, so it
  // must stay alive until the end.
  Economy Read(std::string_view text) {
    const json root = Parse(text);
    if (!root.is_object()) Fail("", "", "must be a JSON object" + Got(root));
    // "about" is the designer's note on the numbers; it is not read.
    RefuseUnknown(root,
                  {"about", "wallPrice", "wallExtraPerUpgrade", "wallLevels", "packs", "archers", "videoReward",
                   "interstitialEvery"},
                  "");
    Economy economy;
    economy.wallPrice = IntIn(root, "wallPrice", "", 1, kMostCoins);
    // The optional fields are read only when present; otherwise the defaults of Economy stand, 5
    // coins and every level end. A field that is present but bad is still refused.
    if (root.contains("videoReward")) economy.videoReward = IntIn(root, "videoReward", "", 1, kMostVideoReward);
    if (root.contains("interstitialEvery"))
      economy.interstitialEvery = IntIn(root, "interstitialEvery", "", 1, kMostInterstitialEvery);
    economy.wallExtraPerUpgrade = NumberIn(root, "wallExtraPerUpgrade", "", 0.0, 1.0);
    // At least one entry, since the first is the fortress before any upgrade. One entry alone
    // means no upgrades for sale; four entries mean three.
    const json& levels = ArrayOfAtLeast(root, "wallLevels", "", 1);
    for (size_t i = 0; i < levels.size(); ++i) {
      const std::string place = "wall level " + std::to_string(i + 1);
      // List entries have no field name, so the place alone names them and the checks are made
      // here instead of by NumberIn.
      if (!levels[i].is_number()) Fail(place, "", "must be a number" + Got(levels[i]));
      const double health = levels[i].get<double>();
      if (!(health > 0.0) || health > kMostHealth)
        Fail(place, "", "must be a health above 0 and at most " + std::to_string(kMostHealth) + Got(levels[i]));
      if (!economy.wallLevels.empty() && health < economy.wallLevels.back())
        Fail(place, "", "must not be below the level before it" + Got(levels[i]));
      economy.wallLevels.push_back(static_cast<float>(health));
    }
    const json& packs = ArrayOfAtLeast(root, "packs", "", 0);
    std::set<int> items;
    for (size_t i = 0; i < packs.size(); ++i) {
      Economy::Pack pack = Pack(packs[i], "pack " + std::to_string(i + 1));
      // FindPack returns the first match, so a second pack of the same item could never be found.
      if (!items.insert(static_cast<int>(pack.item)).second)
        Fail("pack " + std::to_string(i + 1), "item", "is sold by an earlier pack already");
      economy.packs.push_back(std::move(pack));
    }
    const json& archers = ArrayOfAtLeast(root, "archers", "", 0);
    std::set<std::string> ids;
    for (size_t i = 0; i < archers.size(); ++i) {
      const std::string place = "archer " + std::to_string(i + 1);
      Economy::ArcherType type = Archer(archers[i], place);
      // IDs must be unique because FindArcher stops at the first match and the upgrade state is
      // saved under the ID: two types sharing one would share their upgrades.
      if (!ids.insert(type.ID).second) Fail(place, "ID", "is used by an earlier archer (" + Quoted(type.ID) + ")");
      economy.archers.push_back(std::move(type));
    }
    return economy;
  }

 private:
  Economy::Pack Pack(const json& entry, const std::string& place) {
    // Must come before RefuseUnknown, which asks for the keys of its entries: on a list that
    // throws the JSON library's own exception, which Parse below does not catch.
    Object(entry, place);
    RefuseUnknown(entry, {"item", "name", "price", "amount"}, place);
    Economy::Pack pack;
    const std::string item = String(entry, "item", place);
    // The names are matched exactly, letter case included, so the file must spell them as they
    // stand here.
    if (item == "DoubleArrow") pack.item = ShopItemReward::ItemType::DoubleArrow;
    else if (item == "Posion") pack.item = ShopItemReward::ItemType::Posion;
    else if (item == "Freeze") pack.item = ShopItemReward::ItemType::Freeze;
    else Fail(place, "item", "must be \"DoubleArrow\", \"Posion\" or \"Freeze\"" + Got(item));
    pack.name = String(entry, "name", place);
    pack.price = IntIn(entry, "price", place, 1, kMostCoins);
    pack.amount = IntIn(entry, "amount", place, 1, kMostPackAmount);
    return pack;
  }

  // Reads one archer type and its steps. `place` ("archer 2") is put before each fault, and the
  // steps extend it to "archer 2, step 1".
  Economy::ArcherType Archer(const json& entry, const std::string& place) {
    Object(entry, place);
    RefuseUnknown(entry,
                  {"ID", "name", "price", "criticalDamagePercent", "double", "effect", "damageMin", "damageMax", "steps"},
                  place);
    Economy::ArcherType type;
    type.ID = String(entry, "ID", place);
    if (type.ID.empty()) Fail(place, "ID", "must not be empty");
    type.name = String(entry, "name", place);
    // Unlike a pack or a step, an archer may cost 0.
    type.price = IntIn(entry, "price", place, 0, kMostCoins);
    type.criticalDamagePercent = NumberIn(entry, "criticalDamagePercent", place, 0.0, 100.0);
    // The base reader has no true-or-false field, so the type is checked here; 0 or 1 is refused.
    const json& twin = Field(entry, "double", place);
    if (!twin.is_boolean()) Fail(place, "double", "must be true or false" + Got(twin));
    type.numberOfArrow = twin.get<bool>() ? NumberArrow::Double : NumberArrow::Single;
    const std::string effect = String(entry, "effect", place);
    if (effect == "NONE") type.effect = WEAPON_EFFECT::NONE;
    else if (effect == "POISON") type.effect = WEAPON_EFFECT::POISON;
    else if (effect == "FREEZE") type.effect = WEAPON_EFFECT::FREEZE;
    else if (effect == "LIGHTING") type.effect = WEAPON_EFFECT::LIGHTING;
    else Fail(place, "effect", "must be \"NONE\", \"POISON\", \"FREEZE\" or \"LIGHTING\"" + Got(effect));
    type.damageMin = IntIn(entry, "damageMin", place, 0, kMostDamage);
    // The lower bound is the damageMin just read, so the range cannot be reversed: with damageMin
    // 30, a damageMax of 20 "must lie in 30..1000000". This needs damageMin to be read first.
    type.damageMax = IntIn(entry, "damageMax", place, type.damageMin, kMostDamage);
    const json& steps = ArrayOfAtLeast(entry, "steps", place, 0);
    // What every step together adds: a critical chance beyond 100 % or a damage beyond the
    // range would mean nothing, and the sums are kept in the save as they grow.
    double critical = type.criticalDamagePercent;
    // Counted from damageMax, the upper end of the range and so the first to reach the cap.
    int64_t damage = type.damageMax;
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string at = place + ", step " + std::to_string(i + 1);
      Object(steps[i], at);
      RefuseUnknown(steps[i], {"price", "rangeDamageStep", "criticalStep"}, at);
      UpgradeStep step;
      step.price = IntIn(steps[i], "price", at, 1, kMostCoins);
      step.rangeDamageStep = IntIn(steps[i], "rangeDamageStep", at, 0, kMostDamage);
      step.criticalStep = IntIn(steps[i], "criticalStep", at, 0, 100);
      critical += step.criticalStep;
      damage += step.rangeDamageStep;
      // Checked after each step, so the fault names the one that crosses the limit. From 90 %,
      // steps of 5, 5 and 1 give 95, 100 and 101: exactly 100 passes and step 3 is refused.
      if (critical > 100.0)
        Fail(at, "criticalStep", "takes the critical chance past 100 % (criticalDamagePercent and the steps so far add up to " +
                                     std::to_string(static_cast<int>(critical)) + ")");
      if (damage > kMostDamage)
        Fail(at, "rangeDamageStep", "takes the damage past " + std::to_string(kMostDamage) +
                                        " (damageMax and the steps so far add up to " + std::to_string(damage) + ")");
      type.steps.push_back(step);
    }
    return type;
  }

  // ---- Fields --------------------------------------------------------------------------

  // The ranges of the file's numbers (see EconomyFile): far beyond what the shop asks, and
  // small enough that no price, payout or stock of them overflows a count of coins.
  static constexpr int kMostCoins = 1000000;
  static constexpr int kMostVideoReward = 10000;
  static constexpr int kMostInterstitialEvery = 100;
  static constexpr int kMostPackAmount = 100;
  static constexpr int kMostDamage = 1000000;
  // Whole numbers up to this size are exact in a float, which is how the wall levels are kept.
  static constexpr int kMostHealth = 10000000;

  // With `least` 0 only the type is checked: the field must still be there and be a list, but it
  // may be empty. The result refers into `object` and lives no longer than it.
  const json& ArrayOfAtLeast(const json& object, const char* field, const std::string& place, size_t least) {
    const json& value = Array(object, field, place);
    if (value.size() < least) Fail(place, field, "must list at least " + std::to_string(least) + " entry");
    return value;
  }
};

}  // namespace

// Does not throw for a faulty file. Read either returns whole or throws before the assignment, so
// a file with an error never carries a half-read economy.
EconomyFile EconomyFile::Parse(std::string_view text, const std::string& fileName) {
  EconomyFile file;
  try {
    file.economy_ = Reader(fileName).Read(text);
  } catch (const CheckedJsonReader::Fault& fault) {
    file.error_ = fault.message;
  }
  return file;
}

EconomyFile EconomyFile::LoadAsset(std::string_view assetPath) {
  // The described path serves as the file name in the messages, for an unreadable asset and for a
  // fault inside it alike.
  const std::string where = rt::Assets::Describe(assetPath);
  const std::optional<std::string> text = rt::Assets::Read(assetPath);
  if (!text) {
    EconomyFile file;
    file.error_ = where + ": cannot be read";
    return file;
  }
  return Parse(*text, where);
}

// On false the error is already logged and SetCurrent has not been called, so an economy set
// earlier stays in use.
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
