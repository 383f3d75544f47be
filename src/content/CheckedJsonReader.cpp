#include "content/CheckedJsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

namespace content {

namespace {

using nlohmann::json;

constexpr size_t kQuoteBytes = CheckedJsonReader::kQuoteBytes;

// A short quote of a value: a scalar as JSON, a list or object by its first bytes only, never
// the whole (which may be huge or deeply nested).
std::string ShortText(const json& value) {
  std::string text;
  if (value.is_string()) {
    const auto& whole = value.get_ref<const std::string&>();
    text = json(whole.substr(0, kQuoteBytes)).dump(-1, ' ', false, json::error_handler_t::replace);
    if (whole.size() > kQuoteBytes) text.insert(text.size() - 1, "...");
  } else if (value.is_array() || value.is_object()) {
    // The first few members at the top level; deeper ones are only hinted at.
    const bool list = value.is_array();
    text = list ? "[" : "{";
    size_t shown = 0;
    for (auto it = value.begin(); it != value.end() && text.size() < kQuoteBytes; ++it, ++shown) {
      if (shown > 0) text += ",";
      if (!list) text += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ":";
      text += it->is_structured() ? (it->is_array() ? "[...]" : "{...}") : ShortText(*it);
    }
    if (shown < value.size()) text += ",...";
    text += list ? "]" : "}";
  } else {
    text = value.dump();
  }
  return text.size() > kQuoteBytes + 8 ? text.substr(0, kQuoteBytes) + "..." : text;
}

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

// An end of a range as a message writes it: 100, 0.5, 1e+06.
std::string RangeEnd(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

CheckedJsonReader::CheckedJsonReader(std::string fileName) : fileName_(std::move(fileName)) {}

CheckedJsonReader::json CheckedJsonReader::Parse(std::string_view text) const {
  if (text.size() > kMaxBytes)
    Fail("", "", "is too large (" + std::to_string(text.size()) + " bytes; at most " + std::to_string(kMaxBytes) + ")");
  if (NestingDepth(text) > kMaxDepth) Fail("", "", "nests lists and objects more than " + std::to_string(kMaxDepth) + " deep");
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // Not only parse_error: a number too large for a double ("1e400") is reported as
    // out_of_range, and must refuse the file like any other fault instead of ending the game.
    Fail("", "", "is not valid JSON (" + ShortParseError(e.what()) + ")");
  }
}

const CheckedJsonReader::json& CheckedJsonReader::Field(const json& object, const char* field,
                                                        const std::string& place) const {
  auto it = object.find(field);
  if (it == object.end()) Fail(place, field, "is missing");
  return *it;
}

void CheckedJsonReader::Object(const json& value, const std::string& place) const {
  if (!value.is_object()) Fail(place, "", "must be an object" + Got(value));
}

void CheckedJsonReader::RefuseUnknown(const json& object, std::initializer_list<const char*> known,
                                      const std::string& place) const {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool listed = false;
    for (const char* name : known) listed = listed || it.key() == name;
    if (listed) continue;
    const std::string& key = it.key();
    Fail(place, key.size() > kQuoteBytes ? key.substr(0, kQuoteBytes) + "..." : key, "is not a known field");
  }
}

std::string CheckedJsonReader::String(const json& object, const char* field, const std::string& place) const {
  const json& value = Field(object, field, place);
  if (!value.is_string()) Fail(place, field, "must be a text" + Got(value));
  return value.get<std::string>();
}

const CheckedJsonReader::json& CheckedJsonReader::Array(const json& object, const char* field,
                                                        const std::string& place) const {
  const json& value = Field(object, field, place);
  if (!value.is_array()) Fail(place, field, "must be a list" + Got(value));
  return value;
}

int64_t CheckedJsonReader::Whole(const json& object, const char* field, const std::string& place) const {
  const json& value = Field(object, field, place);
  if (!value.is_number_integer()) Fail(place, field, "must be a whole number" + Got(value));
  // An unsigned value above INT64_MAX would turn negative in the conversion and could then pass an
  // upper limit.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return INT64_MAX;
  return value.get<int64_t>();
}

int CheckedJsonReader::Int(const json& object, const char* field, const std::string& place) const {
  const int64_t whole = Whole(object, field, place);
  if (whole < INT32_MIN || whole > INT32_MAX) Fail(place, field, "must fit in 32 bits" + Got(Field(object, field, place)));
  return static_cast<int>(whole);
}

int CheckedJsonReader::IntIn(const json& object, const char* field, const std::string& place, int least,
                             int most) const {
  const int64_t whole = Whole(object, field, place);
  if (whole < least || whole > most)
    Fail(place, field,
         "must lie in " + std::to_string(least) + ".." + std::to_string(most) + Got(Field(object, field, place)));
  return static_cast<int>(whole);
}

float CheckedJsonReader::Number(const json& object, const char* field, const std::string& place, double largest) const {
  const json& value = Field(object, field, place);
  if (!value.is_number()) Fail(place, field, "must be a number" + Got(value));
  const double number = value.get<double>();
  // Tested as a double, before the cast: 1e39 is finite here but above FLT_MAX, and a float cannot
  // hold it.
  if (!std::isfinite(number) || std::fabs(number) > largest) Fail(place, field, "is out of range" + Got(value));
  return static_cast<float>(number);
}

float CheckedJsonReader::NotNegative(const json& object, const char* field, const std::string& place,
                                     double largest) const {
  const float number = Number(object, field, place, largest);
  if (number < 0.0f) Fail(place, field, "must not be negative" + Got(Field(object, field, place)));
  return number;
}

float CheckedJsonReader::NumberIn(const json& object, const char* field, const std::string& place, double least,
                                  double most) const {
  const json& value = Field(object, field, place);
  if (!value.is_number()) Fail(place, field, "must be a number" + Got(value));
  const double number = value.get<double>();
  // Checked as read, before it is a float: a negative that would round to 0 is refused too.
  if (!(number >= least && number <= most))
    Fail(place, field, "must lie in " + RangeEnd(least) + ".." + RangeEnd(most) + Got(value));
  return static_cast<float>(number);
}

std::string CheckedJsonReader::Quoted(const json& value) const { return ShortText(value); }

std::string CheckedJsonReader::Got(const json& value) const { return " (got " + Quoted(value) + ")"; }

void CheckedJsonReader::Fail(const std::string& place, const std::string& field, const std::string& problem) const {
  std::string message = fileName_ + ": " + place;
  if (!field.empty()) message += (place.empty() ? "" : ", ") + std::string("field \"") + field + "\"";
  message += (place.empty() && field.empty() ? "" : " ") + problem;
  throw Fault{message};
}

}  // namespace content
