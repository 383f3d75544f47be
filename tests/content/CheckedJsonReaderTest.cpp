#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/CheckedJsonReader.h"
#include "content/EconomyFile.h"
#include "content/LevelFile.h"
#include "content/PowersFile.h"
#include "platform/assets/Assets.h"
#include "platform/core/TemplateRegistry.h"

namespace {

using content::CheckedJsonReader;
using nlohmann::json;

// The one form of the data files' messages; the files' own tests pin theirs in full.
TEST(CheckedJsonReaderTest, AFaultNamesThePlaceAndTheFieldAndQuotesTheValueShort) {
  const json object = json::parse(R"({"n": 18446744073709551615, "big": 3e38, "list": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13],
                                      "text": 7, "neg": -0.5, "tiny": -1e-50, "half": 0.5})");
  struct Case {
    std::function<void(const CheckedJsonReader&)> read;
    std::string error;
  };
  const std::string longKey(60, 'k');
  const Case cases[] = {
      // Beyond int64_t: refused as too large, not wrapped round to a small or negative number.
      {[&](auto& r) { r.Int(object, "n", "level 1"); },
       R"(f.json: level 1, field "n" must fit in 32 bits (got 18446744073709551615))"},
      {[&](auto& r) { r.IntIn(object, "n", "pack 1", 1, 100); },
       R"(f.json: pack 1, field "n" must lie in 1..100 (got 18446744073709551615))"},
      {[&](auto& r) { r.IntIn(object, "half", "pack 1", 1, 100); },
       R"(f.json: pack 1, field "half" must be a whole number (got 0.5))"},
      {[&](auto& r) { r.Number(object, "big", "camera", 1e6); }, R"(f.json: camera, field "big" is out of range (got 3e+38))"},
      {[&](auto& r) { r.NumberIn(object, "big", "speed", 1, 10); },
       R"(f.json: speed, field "big" must lie in 1..10 (got 3e+38))"},
      // A negative too small for a float is refused as read, not as the 0 it rounds to.
      {[&](auto& r) { r.NumberIn(object, "tiny", "", 0, 0.5); }, R"(f.json: field "tiny" must lie in 0..0.5 (got -1e-50))"},
      {[&](auto& r) { r.String(object, "list", ""); },
       R"(f.json: field "list" must be a text (got [1,2,3,4,5,6,7,8,9,10,11,12,13]))"},
      {[&](auto& r) { r.Object(json(std::string(50, 'x')), "level 1"); },
       "f.json: level 1 must be an object (got \"" + std::string(40, 'x') + "...\")"},
      {[&](auto& r) { r.NotNegative(object, "neg", "level 1, wave 2"); },
       R"(f.json: level 1, wave 2, field "neg" must not be negative (got -0.5))"},
      {[&](auto& r) { r.Array(object, "missing", "archers"); }, R"(f.json: archers, field "missing" is missing)"},
      {[&](auto& r) { r.Object(object["list"], ""); }, "f.json: must be an object (got [1,2,3,4,5,6,7,8,9,10,11,12,13])"},
      {[&](auto& r) { r.RefuseUnknown(json{{longKey, 1}}, {"a"}, ""); },
       "f.json: field \"" + std::string(40, 'k') + "...\" is not a known field"},
  };
  const CheckedJsonReader reader("f.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    try {
      c.read(reader);
      ADD_FAILURE() << "no fault";
    } catch (const CheckedJsonReader::Fault& fault) {
      EXPECT_EQ(fault.message, c.error);
    }
  }
}

// Every data file is read through the same caps: a file nested deep (which the JSON
// library's printing of an error would recurse through until the stack ran out), a file too
// large or one that is not JSON at all gets one short line, and the game does not start.
TEST(CheckedJsonReaderTest, EveryDataFileRefusesAHostileFileWithOneShortLine) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepObject = R"({"wallPrice": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
  const std::string huge = "{\"about\": \"" + std::string(CheckedJsonReader::kMaxBytes, 'x') + "\"}";
  const std::string unclosed = R"({"about": ")" + std::string(100000, 'x');
  rt::TemplateRegistry templates;
  const std::function<std::string(const std::string&, const std::string&)> readers[] = {
      [&](const std::string& text, const std::string& name) {
        return content::LevelFile::Parse(text, name, templates).error();
      },
      [](const std::string& text, const std::string& name) { return content::EconomyFile::Parse(text, name).error(); },
      [](const std::string& text, const std::string& name) { return content::PowersFile::Parse(text, name).error(); },
  };
  for (const auto& read : readers) {
    EXPECT_EQ(read(deep, "d.json"), "d.json: nests lists and objects more than 32 deep");
    EXPECT_EQ(read(deepObject, "d.json"), "d.json: nests lists and objects more than 32 deep");
    EXPECT_EQ(read(huge, "d.json"), "d.json: is too large (" + std::to_string(huge.size()) + " bytes; at most 1048576)");
    const std::string bad = read(unclosed, "d.json");
    EXPECT_EQ(bad.rfind("d.json: is not valid JSON (", 0), 0u) << bad.substr(0, 200);
    EXPECT_LE(bad.size(), 300u) << bad.substr(0, 300);
  }
}

}  // namespace
