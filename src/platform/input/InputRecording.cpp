/*
 * Turns a recorded run into lines of JSON and back. The writing functions return one line each,
 * without its newline. Load reads a file with kMaxBytes as the limit and hands the text to Parse,
 * which splits it into lines, refuses deep nesting before parsing, and lets ReadLine check each
 * line and store it. The first line that is not empty must be the header. Reading stops at the
 * first problem, reported with the name and line number, and no partial recording is returned.
 */
#include "platform/input/InputRecording.h"

#include <cfloat>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/RegularFile.h"
#include "platform/input/Key.h"

namespace rt {

namespace {

using Json = nlohmann::json;

// Indexed by a value of 0 to 15. Lower case is also the only form of the letters that HexDigit
// accepts.
constexpr const char* kHex = "0123456789abcdef";

std::string ToHex(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // Taken as unsigned so that bytes from 0x80 up give a valid index: 0xE9 splits into 14 and 9 and
  // is written as "e9".
  for (unsigned char c : bytes) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reverses ToHex: "e9" gives 14 * 16 + 9 = 233, the byte 0xE9. An odd length or a character
// outside 0-9 and a-f refuses the whole string.
std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

// These names are part of the file format: changing one makes existing recordings with that event
// unreadable.
const char* EventName(InputEvent::Type type) {
  switch (type) {
    case InputEvent::Type::KeyDown:
      return "key_down";
    case InputEvent::Type::KeyUp:
      return "key_up";
    case InputEvent::Type::PointerDown:
      return "down";
    case InputEvent::Type::PointerUp:
      return "up";
    case InputEvent::Type::PointerMove:
      return "move";
    case InputEvent::Type::Quit:
      return "quit";
  }
  return "";
}

// Searches by comparing with EventName, so the spelling is kept in one place. A new event type
// must also be added to this list, or it could be written but not read back.
std::optional<InputEvent::Type> EventType(const std::string& name) {
  for (auto type : {InputEvent::Type::KeyDown, InputEvent::Type::KeyUp, InputEvent::Type::PointerDown,
                    InputEvent::Type::PointerUp, InputEvent::Type::PointerMove, InputEvent::Type::Quit})
    if (name == EventName(type)) return type;
  return std::nullopt;
}

// Decides for both the writer and the reader which events carry a position and a pointer id.
bool IsPointer(InputEvent::Type type) {
  return type == InputEvent::Type::PointerDown || type == InputEvent::Type::PointerUp ||
         type == InputEvent::Type::PointerMove;
}

bool IsKey(InputEvent::Type type) { return type == InputEvent::Type::KeyDown || type == InputEvent::Type::KeyUp; }

// A name from the file as a message quotes it: its first bytes only, so that a message stays
// one short line whatever the file holds.
std::string Quoted(const std::string& name) {
  constexpr size_t kQuoteBytes = 40;
  // The cut may fall inside a UTF-8 character; the replace handler then puts a substitute
  // character there, where dump would otherwise throw. Dumping also escapes quotes and newlines.
  std::string text = Json(name.substr(0, kQuoteBytes)).dump(-1, ' ', false, Json::error_handler_t::replace);
  // Goes in before the closing quote: a name of 50 letters shows its first 40, then the dots, then
  // the quote.
  if (name.size() > kQuoteBytes) text.insert(text.size() - 1, "...");
  return text;
}

// A line nests an object in an object at most (the settings); counted before parsing, so a
// line nested deep never reaches recursive code.
bool NestsDeep(std::string_view text) {
  constexpr int kMostDepth = 4;
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote does not end the string and
      // brackets inside strings are not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Four open brackets are allowed; the fifth ends the scan.
      if (++depth > kMostDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// A pointer's place in pixels: no window is larger, and a number that is not finite would
// reach the hit tests and the conversions to whole pixels.
bool APosition(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>()) && std::fabs(value.get<double>()) <= 1e6;
}

// Reads one line into the recording; an empty answer means it was taken.
std::string ReadLine(const Json& line, InputRecording& recording) {
  if (!line.is_object()) return "not a JSON object";
  // The kind of a line is told by which key it has, tested in the order recording, saved, frames,
  // then f, so a line with several of them counts as the first kind. The contains test has to come
  // before the lookup, because indexing a const object with a missing key is undefined.
  if (line.contains("recording")) {
    if (!line["recording"].is_number_integer() || line["recording"].get<int>() != InputRecording::kVersion)
      return "a recording of another version";
    if (line.contains("settings")) {
      if (!line["settings"].is_object()) return "settings are not an object";
      for (const auto& [key, value] : line["settings"].items()) {
        if (!value.is_string()) return "setting " + Quoted(key) + " is not a string";
        recording.settings[key] = value.get<std::string>();
      }
    }
    return {};
  }
  if (line.contains("saved")) {
    if (!line["saved"].is_string()) return "a saved key that is not a string";
    SavedValue value;
    value.key = line["saved"].get<std::string>();
    if (line.contains("int") && line["int"].is_number_integer()) {
      // Read as 64 bits first, so that a number such as 3000000000 is refused here instead of
      // being cut to fit an int.
      const auto n = line["int"].get<int64_t>();
      if (n < INT32_MIN || n > INT32_MAX) return "a saved int out of range";
      value.type = SavedValue::Type::Int;
      value.intValue = static_cast<int>(n);
    } else if (line.contains("float") && line["float"].is_number()) {
      // Checked as a double, since converting a double beyond the float range is undefined.
      // Written as a negated test, it refuses NaN as well.
      if (!(std::fabs(line["float"].get<double>()) <= FLT_MAX)) return "a saved float out of range";
      value.type = SavedValue::Type::Float;
      value.floatValue = line["float"].get<float>();
    } else if (line.contains("string_hex") && line["string_hex"].is_string()) {
      std::optional<std::string> bytes = FromHex(line["string_hex"].get<std::string>());
      if (!bytes) return "a saved string that is not hex";
      value.type = SavedValue::Type::String;
      value.stringValue = std::move(*bytes);
    } else if (line.contains("present") && line["present"] == true) {
      value.type = SavedValue::Type::Present;
    } else {
      return "a saved value without int, float, string_hex or present";
    }
    recording.savedValues.push_back(std::move(value));
    return {};
  }
  if (line.contains("frames")) {
    if (!line["frames"].is_number_integer() || line["frames"].get<int64_t>() < 0 ||
        line["frames"].get<int64_t>() > INT32_MAX)
      return "frames is not a count";
    recording.frames = line["frames"].get<int>();
    return {};
  }
  if (!line.contains("f") || !line["f"].is_number_integer() || line["f"].get<int64_t>() < 0 ||
      line["f"].get<int64_t>() > INT32_MAX)
    return "no frame number (f)";
  const int frame = line["f"].get<int>();
  if (line.contains("dt")) {
    // As a window frame's step: the window clamps a longer one to the same bound, so a
    // recording that holds more was not made by it (and one step of 1e30 s would never end).
    // Compared as the float it was written from.
    if (!line["dt"].is_number()) return "dt is not a time step";
    const double dt = line["dt"].get<double>();
    // Comparing as floats matters at the bound itself. If the bound were 0.1, the float step would
    // read back as 0.10000000149011612, and a comparison in doubles would refuse it.
    if (!std::isfinite(dt) || dt < 0.0 || static_cast<float>(dt) > static_cast<float>(InputRecording::kMaxFrameSeconds))
      return "dt is not a time step of 0 to " + Json(InputRecording::kMaxFrameSeconds).dump() + " s";
    // Keyed by frame, so a second time step for the same frame replaces the first.
    recording.frameTimes[frame] = line["dt"].get<float>();
    return {};
  }
  if (!line.contains("ev") || !line["ev"].is_string()) return "neither an event (ev) nor a time step (dt)";
  const std::optional<InputEvent::Type> type = EventType(line["ev"].get<std::string>());
  if (!type) return "an unknown event " + Quoted(line["ev"].get<std::string>());
  InputEvent event;
  event.type = *type;
  if (IsPointer(*type)) {
    if (!line.contains("x") || !line["x"].is_number() || !line.contains("y") || !line["y"].is_number())
      return "a pointer event without x and y";
    if (!APosition(line["x"]) || !APosition(line["y"])) return "a pointer position out of range";
    event.position = {line["x"].get<float>(), line["y"].get<float>()};
    // The id may be left out; the event then keeps its default pointer 0, the mouse.
    if (line.contains("p")) {
      if (!line["p"].is_number_integer()) return "a pointer id that is not a number";
      const auto p = line["p"].get<int64_t>();
      if (p < 0 || p > INT32_MAX) return "a pointer id out of range";
      event.pointer = static_cast<int>(p);
    }
  } else if (IsKey(*type)) {
    if (!line.contains("key") || !line["key"].is_number_integer()) return "a key event without its key";
    const auto key = line["key"].get<int64_t>();
    // Key::Count is the size of Input's key tables, so a number from there up has no entry in
    // them.
    if (key < 0 || key >= static_cast<int64_t>(Key::Count)) return "a key that does not exist";
    event.key = static_cast<Key>(key);
  }
  // Events of one frame stay in file order, so a press and its release within the same frame are
  // not swapped.
  recording.events[frame].push_back(event);
  return {};
}

}  // namespace

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
  std::optional<RegularFile> file = RegularFile::OpenToRead(path, error);
  if (!file) return std::nullopt;
  const std::optional<std::string> text = file->ReadAll(kMaxBytes, error);
  if (!text) return std::nullopt;
  return Parse(*text, path, error);
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, const std::string& name,
                                                    std::string& error) {
  InputRecording recording;
  bool header = false;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view part = text.substr(0, end);
    // Without a final newline the rest of the text is the last line, and emptying the view ends
    // the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before empty lines are skipped, so the number in a message matches the line in the
    // file.
    ++number;
    if (part.empty()) continue;
    std::string problem;
    Json line;
    if (NestsDeep(part)) {
      problem = "nested too deep";
    } else {
      // With exceptions off, bad JSON comes back as a discarded value, which must be ruled out
      // before ReadLine sees it.
      line = Json::parse(part, nullptr, /*allow_exceptions=*/false);
      problem = line.is_discarded() ? "not JSON" : ReadLine(line, recording);
    }
    // Only the first line with content gets this check. ReadLine may have stored that line
    // already, but the recording is dropped with the error.
    if (problem.empty() && !header && !line.contains("recording")) problem = "the first line is not a recording's";
    if (!problem.empty()) {
      error = name + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    header = true;
  }
  if (!header) {
    error = name + ": empty, not a recording";
    return std::nullopt;
  }
  return recording;
}

std::string InputRecording::HeaderLine(const std::map<std::string, std::string>& settings) {
  Json line{{"recording", kVersion}, {"settings", Json::object()}};
  for (const auto& [key, value] : settings) line["settings"][key] = value;
  // Settings that are not valid UTF-8 get substitute characters here; with the default handler
  // dump would throw.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Frame 12 with finger 1 pressed at (100.5, 20) gives
// {"f":12,"ev":"down","p":1,"x":100.5,"y":20.0}. A quit event has only f and ev.
std::string InputRecording::EventLine(int frame, const InputEvent& event) {
  // Written by hand so the keys keep their order: frame first, as in the trace.
  std::string out = "{\"f\":" + std::to_string(frame) + ",\"ev\":\"" + EventName(event.type) + "\"";
  if (IsPointer(event.type)) {
    out += ",\"p\":" + std::to_string(event.pointer) + ",\"x\":" + Json(event.position.x).dump() +
           ",\"y\":" + Json(event.position.y).dump();
  } else if (IsKey(event.type)) {
    // The key is stored as its number in the enum, so reordering Key would change what existing
    // recordings mean.
    out += ",\"key\":" + std::to_string(static_cast<int>(event.key));
  }
  return out + "}";
}

std::string InputRecording::FrameTimeLine(int frame, float seconds) {
  // The float is widened to a double and printed with enough digits to read back as the same
  // float: 0.1f is written as 0.10000000149011612.
  return "{\"f\":" + std::to_string(frame) + ",\"dt\":" + Json(seconds).dump() + "}";
}

std::string InputRecording::SavedValueLine(const SavedValue& value) {
  Json line{{"saved", value.key}};
  switch (value.type) {
    case SavedValue::Type::Int:
      line["int"] = value.intValue;
      break;
    case SavedValue::Type::Float:
      line["float"] = value.floatValue;
      break;
    case SavedValue::Type::String:
      // A saved string may hold any bytes, while JSON text must be valid UTF-8; hex brings it back
      // byte for byte, which the replace handler below would not.
      line["string_hex"] = ToHex(value.stringValue);
      break;
    case SavedValue::Type::Present:
      line["present"] = true;
      break;
  }
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parse does not require this line, so a recording that stops after an earlier complete line still
// loads.
std::string InputRecording::EndLine(int frames) { return "{\"frames\":" + std::to_string(frames) + "}"; }

}  // namespace rt
