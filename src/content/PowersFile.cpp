/*
 * Turns the powers' JSON text into a checked PowersConfig or one error message. Current loads the
 * shipped asset on first use; LoadAsset reads the text and hands it to Parse, which runs a Reader
 * over the parsed tree. A failed check throws, so reading stops at the first problem and Parse
 * turns it into the error text. A result with an error carries the built-in values, so callers of
 * config() get a usable set either way.
 */
#include "content/PowersFile.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/CheckedJsonReader.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace content {

namespace {

using nlohmann::json;

// The file is the game's own asset: its messages name the place and the field but quote no
// values.
class Reader : private CheckedJsonReader {
 public:
  explicit Reader(const std::string& fileName)
      : CheckedJsonReader(fileName, Layout::ColonBeforeProblem, Quote::None) {}

  // Fills a local config and returns it after the last check, so a failure part way hands nothing
  // half filled to the caller. Each object is tested for unknown fields before its values are
  // read, so a misspelt name is reported as unknown and not as missing.
  PowersConfig Read(const json& root) {
    PowersConfig c;
    Object(root, "");
    RefuseUnknown(root, {"boosts", "speed", "zones", "camera", "archers"}, "");
    const json& boosts = Section(root, "boosts");
    RefuseUnknown(boosts, {"doubleArrowTime", "poisonArrowTime", "freezeArrowTime", "autoHide"}, "boosts");
    c.boosts.doubleArrowTime = Whole(boosts, "doubleArrowTime", "boosts");
    c.boosts.poisonArrowTime = Whole(boosts, "poisonArrowTime", "boosts");
    c.boosts.freezeArrowTime = Whole(boosts, "freezeArrowTime", "boosts");
    c.boosts.autoHide = Number(boosts, "autoHide", "boosts");

    const json& speed = Section(root, "speed");
    RefuseUnknown(speed, {"timeSpeedUp"}, "speed");
    c.timeSpeedUp = Number(speed, "timeSpeedUp", "speed");
    if (c.timeSpeedUp <= 0.0f) Fail("speed", "timeSpeedUp", "must be above 0");

    const json& zones = Section(root, "zones");
    RefuseUnknown(zones, {"delayOnStart", "lighting", "frost", "poison", "slots"}, "zones");
    c.zoneDelayOnStart = Number(zones, "delayOnStart", "zones");
    // The flag says whether the spell works in repeated passes and so needs a rate; frost does
    // not.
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
    if (c.camera.limitRight <= c.camera.limitLeft) Fail("camera", "limitRight", "must lie right of limitLeft");
    c.camera.moveSpeed = Number(camera, "moveSpeed", "camera");
    c.camera.distanceScale = Signed(camera, "distanceScale", "camera");
    c.camera.idleHint = Number(camera, "idleHint", "camera");
    c.camera.parallaxBackground = Signed(camera, "parallaxBackground", "camera");
    c.camera.parallaxGround = Signed(camera, "parallaxGround", "camera");

    const json& archers = Section(root, "archers");
    RefuseUnknown(archers, {"slots", "buttons", "spawnPoints"}, "archers");
    for (const json& slot : Array(archers, "slots", "archers")) {
      // A finished slot is stored at the end of the loop, so the stored count plus 1 is the number
      // of the current one: with two stored, the message says slot 3.
      const std::string place = "archers, slot " + std::to_string(c.archers.slots.size() + 1);
      Object(slot, place);
      RefuseUnknown(slot, {"x", "y", "width", "height", "beginPlayer", "types"}, place);
      PowersConfig::ArcherSlot s;
      // Assigns the Rect part alone; the archer fields are filled in below.
      static_cast<PowersConfig::Rect&>(s) = Area(slot, place, "a slot");
      s.beginPlayer = Whole(slot, "beginPlayer", place);
      for (const json& type : Array(slot, "types", place)) {
        // The type has to be tested first: get on a value that is not a string throws a json
        // exception, which Parse would report as invalid JSON without naming the slot.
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
      b.max = Whole(button, "max", place);
      if (b.max < 1) Fail(place, "max", "must be at least 1");
      b.delayOnStart = Number(button, "delayOnStart", place);
      b.coolDown = Number(button, "coolDown", place);
      if (b.coolDown <= 0.0f) Fail(place, "coolDown", "must be above 0");
      c.archers.buttons.push_back(std::move(b));
    }
    for (const json& point : Array(archers, "spawnPoints", "archers")) {
      const std::string place = "archers, spawn point " + std::to_string(c.archers.spawnPoints.size() + 1);
      Object(point, place);
      RefuseUnknown(point, {"x", "y", "width", "height"}, place);
      c.archers.spawnPoints.push_back(Area(point, place, "a spawn point"));
    }
    // Checked after both lists are read, since it joins them. Having neither buttons nor spawn
    // points is valid, and so are spawn points without buttons.
    if (!c.archers.buttons.empty() && c.archers.spawnPoints.empty())
      Fail("archers", "spawnPoints", "buy buttons need at least one spawn point");
    return c;
  }

 private:
  // Reads one spell's numbers. For a spell that is not lasting, a rate in the file is refused as
  // an unknown field instead of being ignored, and the result's rate is 0.
  PowersConfig::Zone Zone(const json& zones, const char* name, bool lasting) {
    const std::string place = std::string("zones, ") + name;
    const json& z = Section(zones, name, "zones");
    if (lasting)
      RefuseUnknown(z, {"coolDown", "damage", "rate", "activeTime"}, place);
    else
      RefuseUnknown(z, {"coolDown", "damage", "activeTime"}, place);
    PowersConfig::Zone out;
    out.coolDown = Number(z, "coolDown", place);
    if (out.coolDown <= 0.0f) Fail(place, "coolDown", "must be above 0");
    out.damage = Number(z, "damage", place);
    out.rate = lasting ? Number(z, "rate", place) : 0.0f;
    out.activeTime = Number(z, "activeTime", place);
    return out;
  }

  // An area of the field: x and y anywhere, a size above 0 (`what` names it in the error).
  PowersConfig::Rect Area(const json& object, const std::string& place, const char* what) {
    PowersConfig::Rect r;
    r.x = Signed(object, "x", place);
    r.y = Signed(object, "y", place);
    r.width = Number(object, "width", place);
    r.height = Number(object, "height", place);
    // Number has already refused negative sizes, so what is caught here is a 0 in either
    // direction.
    if (r.width <= 0.0f || r.height <= 0.0f) Fail(place, "width", std::string(what) + " must have a positive size");
    return r;
  }

  // Returns a reference into the parsed tree, valid as long as the root that Parse holds. The
  // place in messages grows by joining: a root section is "zones", a nested one "zones, frost".
  const json& Section(const json& parent, const char* field, const std::string& place = "") {
    const json& value = Field(parent, field, place);
    Object(value, place.empty() ? field : place + ", " + field);
    return value;
  }

  // Counts and times in whole seconds.
  int Whole(const json& object, const char* field, const std::string& place) {
    // The class name is needed: without it the call would find this same method and recurse
    // without end.
    const int64_t n = CheckedJsonReader::Whole(object, field, place);
    // The range is tested on the 64 bit value before the cast to int. Cast first, 4294967301 would
    // typically come out as 5 and pass.
    if (n < 0 || n > 100000) Fail(place, field, "must lie in 0..100000");
    return static_cast<int>(n);
  }

  // Positions, limits and scales, of either sign; no tuning number comes near a million.
  float Signed(const json& object, const char* field, const std::string& place) {
    // The base method is called by its full name because the three-parameter Number below hides
    // it.
    return CheckedJsonReader::Number(object, field, place, kLargest);
  }
  // Times, damages and sizes.
  float Number(const json& object, const char* field, const std::string& place) {
    // Admits 0; the cooldowns, the fast speed and the area sizes, which need more, are tested by
    // their callers.
    return NotNegative(object, field, place, kLargest);
  }

  static constexpr double kLargest = 1e6;
};

}  // namespace

PowersFile PowersFile::Parse(std::string_view text, const std::string& fileName) {
  PowersFile file;
  try {
    const json root = json::parse(text);
    file.config_ = Reader(fileName).Read(root);
  } catch (const CheckedJsonReader::Fault& fault) {
    file.error_ = fault.message;
  } catch (const json::exception& e) {
    file.error_ = fileName + ": not valid JSON (" + e.what() + ")";
  }
  // An error text is what makes ok() false, so whenever one is stored the config goes back to the
  // built-in values.
  if (!file.ok()) file.config_ = PowersConfig{};
  return file;
}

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

const PowersConfig& PowersFile::Current() {
  // A local static is initialised once, on the first call, even with several threads, and lives to
  // the end of the run, so the returned reference stays valid. Later changes to the asset are not
  // seen.
  static const PowersFile file = [] {
    PowersFile loaded = LoadAsset();
    // The built-in values have an empty list of zone slots, so after an error BuildZoneSlots makes
    // none; the single numbers keep their defaults.
    if (!loaded.ok()) rt::Log::Error(loaded.error() + "; the built-in values are used");
    return loaded;
  }();
  return file.config();
}

}  // namespace content
