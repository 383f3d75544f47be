/*
 * Checks how the powers settings are read from JSON: the shipped file against the economy and the
 * fortress position, then broken texts against the exact error each must give. The broken texts
 * come from one complete, valid file, in which a test either swaps a single number or supplies its
 * own archers section. Since the rest of the file is sound, the error can be traced to the part
 * that was changed. PowersFile yields a config or one error text that names the place and the
 * field.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/EconomyFile.h"
#include "content/FortressBuilder.h"
#include "content/PowersFile.h"

namespace {

using content::PowersFile;

// A whole file around an "archers" section.
std::string WithArchers(const std::string& archers) {
  // The range test finds its numbers by searching this text, so spacing and order matter: a
  // changed space makes a search fail, and a section moved ahead of "lighting" could take over the
  // match for a shared field name.
  return R"({"boosts": {"doubleArrowTime": 25, "poisonArrowTime": 30, "freezeArrowTime": 30, "autoHide": 3},
             "speed": {"timeSpeedUp": 2},
             "zones": {"delayOnStart": 2, "lighting": {"coolDown": 15, "damage": 25, "rate": 1, "activeTime": 3},
                       "frost": {"coolDown": 12, "damage": 20, "activeTime": 3},
                       "poison": {"coolDown": 12, "damage": 90, "rate": 0.5, "activeTime": 3},
                       "slots": [{"x": 0, "y": 0, "width": 1, "height": 1}]},
             "camera": {"limitLeft": -9, "limitRight": 15, "moveSpeed": 2, "distanceScale": 1, "idleHint": 5,
                        "parallaxBackground": 0.4, "parallaxGround": 1},
             "archers": )" +
         archers + "}";
}

TEST(PowersFileTest, TheShippedFileReadsWholeNamesOnlyKnownArcherTypesAndKeepsTheFortressInView) {
  const PowersFile file = PowersFile::LoadAsset();
  ASSERT_TRUE(file.ok()) << file.error();
  const content::EconomyFile economy = content::EconomyFile::LoadAsset();
  ASSERT_TRUE(economy.ok()) << economy.error();
  const content::PowersConfig::Archers& archers = file.config().archers;
  ASSERT_FALSE(archers.slots.empty());
  ASSERT_FALSE(archers.buttons.empty());
  // Parsing alone does not compare type names with the economy: the last test here reads a slot of
  // type "A" without loading one. This loop is what ties the two shipped files together.
  for (const auto& slot : archers.slots)
    for (const std::string& id : slot.types) EXPECT_NE(economy.economy().FindArcher(id), nullptr) << id;
  for (const auto& button : archers.buttons) EXPECT_NE(economy.economy().FindArcher(button.type), nullptr) << button.type;
  // The fortress picture is 3 units wide around its position: all of it within the left limit.
  EXPECT_LE(file.config().camera.limitLeft, content::kFortressPosition.x - 1.5f);
}

// A number far past what it can mean is refused by name: a speed-up of a million carries
// every arrow past its target in one frame.
TEST(PowersFileTest, ANumberOutOfItsRangeIsRefusedByName) {
  const std::string archers = R"({"slots": [], "buttons": [], "spawnPoints": []})";
  struct Case {
    std::string from;
    std::string to;
    std::string error;
  };
  // Both ends of a range are tried: a speed of 1e6 is over 10, and 0 is under 1. Numbers written
  // with an exponent are printed as floating point, so 1e6 comes back as "1000000.0". The lighting
  // "activeTime" is found together with "rate": 1, which the poison zone, with its 0.5, does not
  // match.
  const Case cases[] = {
      {R"("timeSpeedUp": 2)", R"("timeSpeedUp": 1e6)", R"(powers.json: speed, field "timeSpeedUp" must lie in 1..10 (got 1000000.0))"},
      {R"("timeSpeedUp": 2)", R"("timeSpeedUp": 0)", R"(powers.json: speed, field "timeSpeedUp" must lie in 1..10 (got 0))"},
      {R"("doubleArrowTime": 25)", R"("doubleArrowTime": 2147483647)",
       R"(powers.json: boosts, field "doubleArrowTime" must lie in 0..3600 (got 2147483647))"},
      {R"("coolDown": 15)", R"("coolDown": 0)", R"(powers.json: zones, lighting, field "coolDown" must be above 0 (got 0))"},
      {R"("rate": 1, "activeTime": 3)", R"("rate": 1, "activeTime": 1e9)",
       R"(powers.json: zones, lighting, field "activeTime" must lie in 0..3600 (got 1000000000.0))"},
  };
  for (const Case& c : cases) {
    std::string text = WithArchers(archers);
    const size_t at = text.find(c.from);
    // Without this stop, a search text that no longer occurs would pass an invalid position to
    // replace, which throws.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    EXPECT_EQ(PowersFile::Parse(text, "powers.json").error(), c.error);
  }
  // The control case: the same text without a swap is accepted, so the errors above come from the
  // swapped number. It also shows that three empty archer lists are legal.
  EXPECT_TRUE(PowersFile::Parse(WithArchers(archers), "powers.json").ok());
}

TEST(PowersFileTest, ABadArchersSectionGivesOneErrorNamingThePlaceAndTheField) {
  struct Case {
    std::string archers;
    std::string error;
  };
  // A valid slot, placed ahead of a bad one to show that the error counts slots from 1 and names
  // the second.
  const std::string slot = R"({"x": 0, "y": 0, "width": 1, "height": 1, "beginPlayer": 0, "types": ["A"]})";
  // An empty list of spawn points is refused only once a button exists, since the empty-list file
  // in the range test passes.
  const Case cases[] = {
      {R"({"slots": [], "buttons": []})", R"(powers.json: archers, field "spawnPoints" is missing)"},
      {R"({"slots": [{"x": 0, "y": 0, "width": 1, "height": 1, "beginPlayer": 0, "types": []}], "buttons": [], "spawnPoints": []})",
       R"(powers.json: archers, slot 1, field "types" must list at least one archer type)"},
      {R"({"slots": [{"x": 0, "y": 0, "width": 1, "height": 1, "beginPlayer": -1, "types": ["A"]}], "buttons": [], "spawnPoints": []})",
       R"(powers.json: archers, slot 1, field "beginPlayer" must lie in 0..100 (got -1))"},
      {R"({"slots": [)" + slot + "," + R"({"x": 0, "y": 0, "width": 0, "height": 1, "beginPlayer": 0, "types": ["A"]}], "buttons": [], "spawnPoints": []})",
       R"(powers.json: archers, slot 2, field "width" must be above 0: a slot needs a positive size)"},
      {R"({"slots": [], "buttons": [{"type": "A", "max": 0, "delayOnStart": 2, "coolDown": 3}], "spawnPoints": []})",
       R"(powers.json: archers, button 1, field "max" must lie in 1..100 (got 0))"},
      {R"({"slots": [], "buttons": [{"type": "A", "max": 2, "delayOnStart": 2, "coolDown": 3}], "spawnPoints": []})",
       R"(powers.json: archers, field "spawnPoints" must list at least one point: the buy buttons' archers come there)"},
      {R"({"slots": [], "buttons": [], "spawnPoints": [{"x": 0, "y": 0, "width": 1, "height": 1, "z": 0}]})",
       R"(powers.json: archers, spawn point 1, field "z" is not a known field)"},
  };
  for (const Case& c : cases) {
    const PowersFile file = PowersFile::Parse(WithArchers(c.archers), "powers.json");
    EXPECT_FALSE(file.ok()) << c.archers;
    EXPECT_EQ(file.error(), c.error);
    // Matters most for the case with two slots, where the first was valid and must still be
    // dropped.
    EXPECT_TRUE(file.config().archers.slots.empty()) << "nothing of a bad file is kept";
  }
  const PowersFile good = PowersFile::Parse(WithArchers(R"({"slots": [)" + slot + R"(], "buttons": [], "spawnPoints": []})"), "powers.json");
  ASSERT_TRUE(good.ok()) << good.error();
  // The same slot text that stood before the bad one is accepted on its own, so the fault there
  // was the second slot's.
  EXPECT_EQ(good.config().archers.slots.at(0).types.at(0), "A");
}

}  // namespace
