/*
 * Makes a CheckedJsonReader refuse bad values and compares the full text of the fault it throws.
 * Each row of a table picks a layout for the place, a way of quoting the value and one read that
 * must fail. The loop builds a reader from the row, runs the read and catches the fault. The rows
 * share one parsed object, which holds a bad value for each kind of check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/CheckedJsonReader.h"

namespace {

using content::CheckedJsonReader;
using Layout = CheckedJsonReader::Layout;
using Quote = CheckedJsonReader::Quote;
using nlohmann::json;

// The forms the data files' messages take, each the same whichever file reads with it; the
// files' own tests pin their messages in full.
TEST(CheckedJsonReaderTest, AFaultNamesThePlaceAndTheFieldAndQuotesTheValueInTheReadersForm) {
  // The value of n is 2^64 - 1, the largest unsigned 64-bit number. The value of big, 3e38, still
  // fits in a float, so it is the limit of 1e6 passed to Number that refuses it.
  const json object = json::parse(R"({"n": 18446744073709551615, "big": 3e38, "list": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13],
                                      "text": 7, "neg": -0.5})");
  struct Case {
    Layout layout;
    Quote quote;
    std::function<void(const CheckedJsonReader&)> read;
    std::string error;
  };
  // 60 characters, longer than the 40 at which a name is cut, so cut and uncut names can be told
  // apart.
  const std::string longKey(60, 'k');
  // Short keeps 40 characters of a text and closes the quote after the dots. Cut limits the whole
  // written value to 40 characters: the opening quote, 36 letters and three dots. The list is 31
  // characters when written out, so it stays whole. None leaves the value out.
  const Case cases[] = {
      // Beyond int64_t: refused as too large, not wrapped round to a small or negative number.
      {Layout::PlaceThenProblem, Quote::Short, [&](auto& r) { r.Int(object, "n", "level 1"); },
       R"(f.json: level 1, field "n" must fit in 32 bits (got 18446744073709551615))"},
      {Layout::ColonBeforeProblem, Quote::None, [&](auto& r) { r.Number(object, "big", "camera", 1e6); },
       R"(f.json, camera, field "big": is out of range)"},
      {Layout::PlaceThenProblem, Quote::Cut, [&](auto& r) { r.String(object, "list", ""); },
       R"(f.json: field "list" must be a text (got [1,2,3,4,5,6,7,8,9,10,11,12,13]))"},
      {Layout::PlaceThenProblem, Quote::Cut, [&](auto& r) { r.Object(object["list"], "pack 2"); },
       "f.json: pack 2 must be an object (got [1,2,3,4,5,6,7,8,9,10,11,12,13])"},
      {Layout::PlaceThenProblem, Quote::Cut, [&](auto& r) { r.Object(json(std::string(50, 'x')), "pack 2"); },
       "f.json: pack 2 must be an object (got \"" + std::string(36, 'x') + "...)"},
      {Layout::PlaceThenProblem, Quote::Short, [&](auto& r) { r.Object(json(std::string(50, 'x')), "level 1"); },
       "f.json: level 1 must be an object (got \"" + std::string(40, 'x') + "...\")"},
      {Layout::ColonBeforeProblem, Quote::None, [&](auto& r) { r.Object(object["list"], ""); },
       "f.json: must be an object"},
      {Layout::PlaceThenProblem, Quote::Short, [&](auto& r) { r.NotNegative(object, "neg", "level 1, wave 2"); },
       R"(f.json: level 1, wave 2, field "neg" must not be negative (got -0.5))"},
      {Layout::ColonBeforeProblem, Quote::None, [&](auto& r) { r.Array(object, "missing", "archers"); },
       R"(f.json, archers, field "missing": is missing)"},
      // A field name is cut only where values are.
      {Layout::PlaceThenProblem, Quote::Short, [&](auto& r) { r.RefuseUnknown(json{{longKey, 1}}, {"a"}, ""); },
       "f.json: field \"" + std::string(40, 'k') + "...\" is not a known field"},
      {Layout::PlaceThenProblem, Quote::Cut, [&](auto& r) { r.RefuseUnknown(json{{longKey, 1}}, {"a"}, ""); },
       "f.json: field \"" + longKey + "\" is not a known field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const CheckedJsonReader reader("f.json", c.layout, c.quote);
    try {
      c.read(reader);
      // Reached only when the read did not throw; without this, a reader that accepted the bad
      // value would pass.
      ADD_FAILURE() << "no fault";
    } catch (const CheckedJsonReader::Fault& fault) {
      EXPECT_EQ(fault.message, c.error);
    }
  }
}

}  // namespace
