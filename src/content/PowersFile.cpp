/*
 * Turns the powers tuning from JSON text into a checked PowersConfig and keeps one copy per
 * runtime. Parse hands the text to a Reader, whose first failed check comes back as a Fault and
 * becomes the file's error text beside the built-in values. LoadAsset puts the asset read in front
 * of Parse. LoadCurrent and Current share one optional slot held by the runtime: LoadCurrent
 * replaces it only with a good file, while Current fills it on first use even after a bad read.
 */
#include "content/PowersFile.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "content/CheckedJsonReader.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {

using nlohmann::json;

// Reads the parsed document, naming where a fault is: "zones, slot 2", "archers, button 1".
class Reader : private CheckedJsonReader {
 public:
  explicit Reader(const std::string& fileName) : CheckedJsonReader(fileName) {}

  // Goes section by section and ends at the first fault. The json references below point into
  // root, which must stay alive until the last field is copied into c.
  PowersConfig Read(std::string_view text) {
    const json root = Parse(text);
    PowersConfig c;
    Object(root, "");
    RefuseUnknown(root, {"boosts", "speed", "zones", "camera", "archers"}, "");
    const json& boosts = Section(root, "boosts");
    RefuseUnknown(boosts, {"doubleArrowTime", "poisonArrowTime", "freezeArrowTime", "autoHide"}, "boosts");
    c.boosts.doubleArrowTime = IntIn(boosts, "doubleArrowTime", "boosts", 0, kMostSecondsWhole);
    c.boosts.poisonArrowTime = IntIn(boosts, "poisonArrowTime", "boosts", 0, kMostSecondsWhole);
    c.boosts.freezeArrowTime = IntIn(boosts, "freezeArrowTime", "boosts", 0, kMostSecondsWhole);
    c.boosts.autoHide = Time(boosts, "autoHide", "boosts");

    const json& speed = Section(root, "speed");
    RefuseUnknown(speed, {"timeSpeedUp"}, "speed");
    // Faster than this, one frame's step carries an arrow past its target and the physics
    // apart.
    c.timeSpeedUp = NumberIn(speed, "timeSpeedUp", "speed", 1.0, 10.0);

    const json& zones = Section(root, "zones");
    RefuseUnknown(zones, {"delayOnStart", "lighting", "frost", "poison", "slots"}, "zones");
    c.zoneDelayOnStart = Time(zones, "delayOnStart", "zones");
    c.lighting = Zone(zones, "lighting", true);
    c.frost = Zone(zones, "frost", false);
    c.poison = Zone(zones, "poison", true);
    const json& slots = Field(zones, "slots", "zones");
    if (!slots.is_array() || slots.empty()) Fail("zones", "slots", "must be a list of at least one slot");
    for (size_t i = 0; i < slots.size(); ++i) {
      const std::string place = "zones, slot " + std::to_string(i + 1);
      Object(slots[i], place);
      RefuseUnknown(slots[i], {"x", "y", "width", "height"}, place);
      c.zoneSlots.push_back(Area(slots[i], place, "a slot"));
    }

    const json& camera = Section(root, "camera");
    RefuseUnknown(camera, {"limitLeft", "limitRight", "moveSpeed", "distanceScale", "idleHint", "parallaxBackground",
                           "parallaxGround"},
                  "camera");
    c.camera.limitLeft = Signed(camera, "limitLeft", "camera");
    c.camera.limitRight = Signed(camera, "limitRight", "camera");
    // Equal limits fail as well, and the comparison is between floats: 999999.99 and 1000000 both
    // become 1000000 and are refused.
    if (c.camera.limitRight <= c.camera.limitLeft) Fail("camera", "limitRight", "must lie right of limitLeft");
    c.camera.moveSpeed = Number(camera, "moveSpeed", "camera");
    c.camera.distanceScale = Signed(camera, "distanceScale", "camera");
    c.camera.idleHint = Time(camera, "idleHint", "camera");
    c.camera.parallaxBackground = Signed(camera, "parallaxBackground", "camera");
    c.camera.parallaxGround = Signed(camera, "parallaxGround", "camera");

    const json& archers = Section(root, "archers");
    RefuseUnknown(archers, {"slots", "buttons", "spawnPoints"}, "archers");
    for (const json& slot : Array(archers, "slots", "archers")) {
      // The number comes from the slots accepted so far, so with two stored the next is named slot
      // 3. This holds because a slot is either stored or ends the read.
      const std::string place = "archers, slot " + std::to_string(c.archers.slots.size() + 1);
      Object(slot, place);
      RefuseUnknown(slot, {"x", "y", "width", "height", "beginPlayer", "types"}, place);
      PowersConfig::ArcherSlot s;
      static_cast<PowersConfig::Rect&>(s) = Area(slot, place, "a slot");
      s.beginPlayer = IntIn(slot, "beginPlayer", place, 0, kMostArchers);
      for (const json& type : Array(slot, "types", place)) {
        // The string test must come first: get on another JSON type throws the library's own
        // exception, which Parse does not catch.
        if (!type.is_string() || type.get<std::string>().empty()) Fail(place, "types", "must list archer type IDs");
        s.types.push_back(type.get<std::string>());
      }
      if (s.types.empty()) Fail(place, "types", "must list at least one archer type");
      c.archers.slots.push_back(std::move(s));
    }
    for (const json& button : Array(archers, "buttons", "archers")) {
      const std::string place = "archers, button " + std::to_string(c.archers.buttons.size() + 1);
      Object(button, place);
      RefuseUnknown(button, {"type", "max", "delayOnStart", "coolDown"}, place);
      PowersConfig::BuyButton b;
      const json& type = Field(button, "type", place);
      if (!type.is_string() || type.get<std::string>().empty()) Fail(place, "type", "must be an archer type ID");
      b.type = type.get<std::string>();
      b.max = IntIn(button, "max", place, 1, kMostArchers);
      b.delayOnStart = Time(button, "delayOnStart", place);
      b.coolDown = CoolDown(button, place);
      c.archers.buttons.push_back(std::move(b));
    }
    for (const json& point : Array(archers, "spawnPoints", "archers")) {
      const std::string place = "archers, spawn point " + std::to_string(c.archers.spawnPoints.size() + 1);
      Object(point, place);
      RefuseUnknown(point, {"x", "y", "width", "height"}, place);
      c.archers.spawnPoints.push_back(Area(point, place, "a spawn point"));
    }
    // Only bought archers need the points, so this check lets through a file with neither buttons
    // nor points, and one with points alone.
    if (!c.archers.buttons.empty() && c.archers.spawnPoints.empty())
      Fail("archers", "spawnPoints", "must list at least one point: the buy buttons' archers come there");
    return c;
  }

 private:
  // Reads one area spell. With lasting set the spell must give a rate; without it (frost) a rate
  // is refused as an unknown field. The method has the same name as PowersConfig::Zone, so the
  // type is written qualified here.
  PowersConfig::Zone Zone(const json& zones, const char* name, bool lasting) {
    const std::string place = std::string("zones, ") + name;
    const json& z = Section(zones, name, "zones");
    if (lasting)
      RefuseUnknown(z, {"coolDown", "damage", "rate", "activeTime"}, place);
    else
      RefuseUnknown(z, {"coolDown", "damage", "activeTime"}, place);
    PowersConfig::Zone out;
    out.coolDown = CoolDown(z, place);
    out.damage = Number(z, "damage", place);
    // Set for frost too, since a fresh Zone starts with a rate of 1.
    out.rate = lasting ? Time(z, "rate", place) : 0.0f;
    out.activeTime = Time(z, "activeTime", place);
    return out;
  }

  // A wait in seconds: 0 up to an hour.
  float Time(const json& object, const char* field, const std::string& place) {
    return NumberIn(object, field, place, 0.0, kMostSeconds);
  }
  // A wait between two uses: above 0 (the button or zone would fire every frame), up to an hour.
  float CoolDown(const json& object, const std::string& place) {
    const float wait = Time(object, "coolDown", place);
    // Time lets 0 through, so it is refused here. The test sees the float, so a value too small
    // for one, such as 1e-50, counts as 0.
    if (wait <= 0.0f) Fail(place, "coolDown", "must be above 0" + Got(Field(object, "coolDown", place)));
    return wait;
  }

  // An area of the field: x and y anywhere, a size above 0 (`what` names it in the error).
  PowersConfig::Rect Area(const json& object, const std::string& place, const char* what) {
    PowersConfig::Rect r;
    r.x = Signed(object, "x", place);
    r.y = Signed(object, "y", place);
    r.width = Number(object, "width", place);
    r.height = Number(object, "height", place);
    if (r.width <= 0.0f) Fail(place, "width", std::string("must be above 0: ") + what + " needs a positive size");
    if (r.height <= 0.0f) Fail(place, "height", std::string("must be above 0: ") + what + " needs a positive size");
    return r;
  }

  // The returned reference belongs to parent and lives no longer than it. The place is joined only
  // when there is one: frost inside zones gives "zones, frost", while boosts at the root gives
  // just "boosts".
  const json& Section(const json& parent, const char* field, const std::string& place = "") {
    const json& value = Field(parent, field, place);
    Object(value, place.empty() ? field : place + ", " + field);
    return value;
  }

  // Positions, limits and scales, of either sign; no tuning number comes near a million.
  float Signed(const json& object, const char* field, const std::string& place) {
    // Qualified because the Number below hides the base class's one.
    return CheckedJsonReader::Number(object, field, place, kLargest);
  }
  // Times, damages and sizes.
  float Number(const json& object, const char* field, const std::string& place) {
    return NotNegative(object, field, place, kLargest);
  }

  // The ranges of the file's numbers (see PowersConfig).
  static constexpr double kLargest = 1e6;
  static constexpr double kMostSeconds = 3600.0;
  // The same hour as kMostSeconds, for fields read as int; the two must change together.
  static constexpr int kMostSecondsWhole = 3600;
  static constexpr int kMostArchers = 100;
};

}  // namespace

// Fault is the only exception handled; others pass on to the caller. After a fault config() still
// returns the built-in values, which Current relies on, and ok() goes by the error text, so a
// fault must carry a non-empty message.
PowersFile PowersFile::Parse(std::string_view text, const std::string& fileName) {
  PowersFile file;
  try {
    file.config_ = Reader(fileName).Read(text);
  } catch (const CheckedJsonReader::Fault& fault) {
    file.error_ = fault.message;
    file.config_ = PowersConfig{};
  }
  return file;
}

// An asset that cannot be read does not reach Parse; its error stands beside the built-in values,
// as a fault's does.
PowersFile PowersFile::LoadAsset(std::string_view assetPath) {
  const std::string where = rt::Assets::Describe(assetPath);
  const std::optional<std::string> text = rt::Assets::Read(assetPath);
  if (!text) {
    PowersFile file;
    file.error_ = where + ": cannot be read";
    return file;
  }
  return Parse(*text, where);
}

namespace {
// The run's tuning, kept per runtime (a new runtime reads its own asset folder).
struct CurrentPowers {
  // Empty until the first load, which tells "not read yet" from a config that happens to hold the
  // built-in values.
  std::optional<PowersConfig> config;
};
std::optional<PowersConfig>& current() { return rt::Runtime::Current().RunWide<CurrentPowers>().config; }
}  // namespace

// After a bad file the earlier tuning, if there was one, stays in force.
bool PowersFile::LoadCurrent(std::string_view assetPath) {
  PowersFile file = LoadAsset(assetPath);
  if (!file.ok()) {
    rt::Log::Error(file.error());
    return false;
  }
  // Assigning to a filled optional reuses its object, so references from an earlier Current() stay
  // valid and see the new numbers; references to elements of its vectors do not survive.
  current() = std::move(file.config_);
  return true;
}

// Storing the built-in values after a bad read keeps later calls from reading the file and logging
// the error again.
const PowersConfig& PowersFile::Current() {
  if (!current()) {
    PowersFile file = LoadAsset();
    if (!file.ok()) rt::Log::Error(file.error());
    current() = std::move(file.config_);
  }
  return *current();
}

}  // namespace content
