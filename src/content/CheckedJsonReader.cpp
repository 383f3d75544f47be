/*
 * Looks up fields in a parsed JSON document, checks their type and range, and builds the error
 * text when a check fails. Field is the base of the typed readers: String, Array, Whole and Number
 * go through it, Int narrows Whole, and NotNegative narrows Number. A failed check ends in Fail,
 * which throws, so the code after a check can rely on the value. Got and ShortText only shape the
 * quote in the message. The file name, layout and quote style are set at construction, and no
 * method here changes them.
 */
#include "content/CheckedJsonReader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace content {

namespace {

using nlohmann::json;

// A short quote of a value: a scalar as JSON, a list or object by its first bytes only, never
// the whole (which may be huge or deeply nested).
std::string ShortText(const json& value) {
  constexpr size_t kQuoteBytes = CheckedJsonReader::kQuoteBytes;
  std::string text;
  if (value.is_string()) {
    const auto& whole = value.get_ref<const std::string&>();
    // Cuts before dumping, so only the first 40 bytes are escaped. The cut can split a UTF-8
    // character, and a strict dump would throw on that; the replace handler writes a replacement
    // character instead.
    text = json(whole.substr(0, kQuoteBytes)).dump(-1, ' ', false, json::error_handler_t::replace);
    if (whole.size() > kQuoteBytes) text.insert(text.size() - 1, "...");
  } else if (value.is_array() || value.is_object()) {
    // The first few members at the top level; deeper ones are only hinted at.
    const bool list = value.is_array();
    text = list ? "[" : "{";
    size_t shown = 0;
    // Stops adding members once the text holds 40 bytes. A nested list or object becomes a fixed
    // hint, so ShortText calls itself for scalars only, one level down.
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
  // The slack of 8 lets a cut text through as it is: 40 plain bytes, two quotes and three dots
  // make 45, under 48. Longer results, such as texts with many escapes, are cut again.
  return text.size() > kQuoteBytes + 8 ? text.substr(0, kQuoteBytes) + "..." : text;
}

}  // namespace

CheckedJsonReader::CheckedJsonReader(std::string fileName, Layout layout, Quote quote)
    : fileName_(std::move(fileName)), layout_(layout), quote_(quote) {}

// The result refers into `object`, so it is valid only while the document lives. On a value that
// is not an object, find gives end(), which reads as a missing field.
const json& CheckedJsonReader::Field(const json& object, const char* field, const std::string& place) const {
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
    const bool cut = quote_ == Quote::Short && key.size() > kQuoteBytes;
    Fail(place, cut ? key.substr(0, kQuoteBytes) + "..." : key, "is not a known field");
  }
}

std::string CheckedJsonReader::String(const json& object, const char* field, const std::string& place) const {
  const json& value = Field(object, field, place);
  if (!value.is_string()) Fail(place, field, "must be a text" + Got(value));
  return value.get<std::string>();
}

const json& CheckedJsonReader::Array(const json& object, const char* field, const std::string& place) const {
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

std::string CheckedJsonReader::Quoted(const json& value) const {
  switch (quote_) {
    case Quote::None:
      return "";
    case Quote::Cut: {
      std::string text = value.dump();
      // 37 bytes and three dots keep a cut quote at exactly 40.
      return text.size() > kQuoteBytes ? text.substr(0, kQuoteBytes - 3) + "..." : text;
    }
    case Quote::Short:
      break;
  }
  return ShortText(value);
}

std::string CheckedJsonReader::Got(const json& value) const {
  return quote_ == Quote::None ? "" : " (got " + Quoted(value) + ")";
}

void CheckedJsonReader::Fail(const std::string& place, const std::string& field, const std::string& problem) const {
  const std::string named = field.empty() ? "" : "field \"" + field + "\"";
  std::string message = fileName_;
  if (layout_ == Layout::ColonBeforeProblem) {
    if (!place.empty()) message += ", " + place;
    if (!named.empty()) message += ", " + named;
    message += ": " + problem;
  } else {
    message += ": " + place;
    if (!named.empty()) message += (place.empty() ? "" : ", ") + named;
    // With neither place nor field the space after the colon is enough, as in `economy.json: must
    // be a JSON object`; otherwise one more separates the name from the problem.
    message += (place.empty() && named.empty() ? "" : " ") + problem;
  }
  throw Fault{message};
}

}  // namespace content
