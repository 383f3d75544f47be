#include "content/PowersFile.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace content {

namespace {

using nlohmann::json;

struct Fault {
  std::string message;
};

class Reader {
 public:
  explicit Reader(const std::string& fileName) : fileName_(fileName) {}

  PowersConfig Read(const json& root) {
    PowersConfig c;
    Object(root, "");
    Known(root, {"boosts", "speed", "zones", "camera", "archers"}, "");
    const json& boosts = Section(root, "boosts");
    Known(boosts, {"doubleArrowTime", "poisonArrowTime", "freezeArrowTime", "autoHide"}, "boosts");
    c.boosts.doubleArrowTime = Whole(boosts, "doubleArrowTime", "boosts");
    c.boosts.poisonArrowTime = Whole(boosts, "poisonArrowTime", "boosts");
    c.boosts.freezeArrowTime = Whole(boosts, "freezeArrowTime", "boosts");
    c.boosts.autoHide = Number(boosts, "autoHide", "boosts");

    const json& speed = Section(root, "speed");
    Known(speed, {"timeSpeedUp"}, "speed");
    c.timeSpeedUp = Number(speed, "timeSpeedUp", "speed");
    if (c.timeSpeedUp <= 0.0f) Fail("speed", "timeSpeedUp", "must be above 0");

    const json& zones = Section(root, "zones");
    Known(zones, {"delayOnStart", "lighting", "frost", "poison", "slots"}, "zones");
    c.zoneDelayOnStart = Number(zones, "delayOnStart", "zones");
    c.lighting = Zone(zones, "lighting", true);
    c.frost = Zone(zones, "frost", false);
    c.poison = Zone(zones, "poison", true);
    const json& slots = Field(zones, "slots", "zones");
    if (!slots.is_array() || slots.empty()) Fail("zones", "slots", "must be a list of at least one slot");
    for (size_t i = 0; i < slots.size(); ++i) {
      const std::string place = "zones, slot " + std::to_string(i + 1);
      Object(slots[i], place);
      Known(slots[i], {"x", "y", "width", "height"}, place);
      PowersConfig::Rect r;
      r.x = Signed(slots[i], "x", place);
      r.y = Signed(slots[i], "y", place);
      r.width = Number(slots[i], "width", place);
      r.height = Number(slots[i], "height", place);
      if (r.width <= 0.0f || r.height <= 0.0f) Fail(place, "width", "a slot must have a positive size");
      c.zoneSlots.push_back(r);
    }

    const json& camera = Section(root, "camera");
    Known(camera, {"limitLeft", "limitRight", "moveSpeed", "distanceScale", "idleHint", "parallaxBackground",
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
    Known(archers, {"slots", "buttons", "spawnPoints"}, "archers");
    for (const json& slot : List(archers, "slots", "archers")) {
      const std::string place = "archers, slot " + std::to_string(c.archers.slots.size() + 1);
      Object(slot, place);
      Known(slot, {"x", "y", "width", "height", "beginPlayer", "types"}, place);
      PowersConfig::ArcherSlot s;
      s.x = Signed(slot, "x", place);
      s.y = Signed(slot, "y", place);
      s.width = Number(slot, "width", place);
      s.height = Number(slot, "height", place);
      if (s.width <= 0.0f || s.height <= 0.0f) Fail(place, "width", "a slot must have a positive size");
      s.beginPlayer = Whole(slot, "beginPlayer", place);
      for (const json& type : List(slot, "types", place)) {
        if (!type.is_string() || type.get<std::string>().empty()) Fail(place, "types", "must list archer type IDs");
        s.types.push_back(type.get<std::string>());
      }
      if (s.types.empty()) Fail(place, "types", "must list at least one archer type");
      c.archers.slots.push_back(std::move(s));
    }
    for (const json& button : List(archers, "buttons", "archers")) {
      const std::string place = "archers, button " + std::to_string(c.archers.buttons.size() + 1);
      Object(button, place);
      Known(button, {"type", "max", "delayOnStart", "coolDown"}, place);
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
    for (const json& point : List(archers, "spawnPoints", "archers")) {
      const std::string place = "archers, spawn point " + std::to_string(c.archers.spawnPoints.size() + 1);
      Object(point, place);
      Known(point, {"x", "y", "width", "height"}, place);
      PowersConfig::Rect r;
      r.x = Signed(point, "x", place);
      r.y = Signed(point, "y", place);
      r.width = Number(point, "width", place);
      r.height = Number(point, "height", place);
      if (r.width <= 0.0f || r.height <= 0.0f) Fail(place, "width", "a spawn point must have a positive size");
      c.archers.spawnPoints.push_back(r);
    }
    if (!c.archers.buttons.empty() && c.archers.spawnPoints.empty())
      Fail("archers", "spawnPoints", "buy buttons need at least one spawn point");
    return c;
  }

 private:
  PowersConfig::Zone Zone(const json& zones, const char* name, bool lasting) {
    const std::string place = std::string("zones, ") + name;
    const json& z = Section(zones, name, "zones");
    if (lasting)
      Known(z, {"coolDown", "damage", "rate", "activeTime"}, place);
    else
      Known(z, {"coolDown", "damage", "activeTime"}, place);
    PowersConfig::Zone out;
    out.coolDown = Number(z, "coolDown", place);
    if (out.coolDown <= 0.0f) Fail(place, "coolDown", "must be above 0");
    out.damage = Number(z, "damage", place);
    out.rate = lasting ? Number(z, "rate", place) : 0.0f;
    out.activeTime = Number(z, "activeTime", place);
    return out;
  }

  const json& List(const json& parent, const char* field, const std::string& place) {
    const json& value = Field(parent, field, place);
    if (!value.is_array()) Fail(place, field, "must be a list");
    return value;
  }
  const json& Section(const json& parent, const char* field, const std::string& place = "") {
    const json& value = Field(parent, field, place);
    Object(value, place.empty() ? field : place + ", " + field);
    return value;
  }
  const json& Field(const json& object, const char* field, const std::string& place) {
    auto it = object.find(field);
    if (it == object.end()) Fail(place, field, "is missing");
    return *it;
  }
  int Whole(const json& object, const char* field, const std::string& place) {
    const json& value = Field(object, field, place);
    if (!value.is_number_integer()) Fail(place, field, "must be a whole number");
    const auto n = value.get<long long>();
    if (n < 0 || n > 100000) Fail(place, field, "must lie in 0..100000");
    return static_cast<int>(n);
  }
  float Signed(const json& object, const char* field, const std::string& place) {
    const json& value = Field(object, field, place);
    if (!value.is_number()) Fail(place, field, "must be a number");
    const double n = value.get<double>();
    if (!std::isfinite(n) || std::fabs(n) > 1e6) Fail(place, field, "is out of range");
    return static_cast<float>(n);
  }
  float Number(const json& object, const char* field, const std::string& place) {
    const float n = Signed(object, field, place);
    if (n < 0.0f) Fail(place, field, "must not be negative");
    return n;
  }
  void Object(const json& value, const std::string& place) {
    if (!value.is_object()) Fail(place, "", "must be an object");
  }
  void Known(const json& object, std::initializer_list<const char*> known, const std::string& place) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool listed = false;
      for (const char* k : known) listed = listed || it.key() == k;
      if (!listed) Fail(place, it.key(), "is not a known field");
    }
  }
  [[noreturn]] void Fail(const std::string& place, const std::string& field, const std::string& problem) {
    std::string where = fileName_;
    if (!place.empty()) where += ", " + place;
    if (!field.empty()) where += ", field \"" + field + "\"";
    throw Fault{where + ": " + problem};
  }

  std::string fileName_;
};

}  // namespace

PowersFile PowersFile::Parse(std::string_view text, const std::string& fileName) {
  PowersFile file;
  try {
    const json root = json::parse(text);
    file.config_ = Reader(fileName).Read(root);
  } catch (const Fault& fault) {
    file.error_ = fault.message;
  } catch (const json::exception& e) {
    file.error_ = fileName + ": not valid JSON (" + e.what() + ")";
  }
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
  static const PowersFile file = [] {
    PowersFile loaded = LoadAsset();
    if (!loaded.ok()) rt::Log::Error(loaded.error() + "; the built-in values are used");
    return loaded;
  }();
  return file.config();
}

}  // namespace content
