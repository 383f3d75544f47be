/*
 * Checks how a list of words becomes a CommandLine, without starting the game. Each test hands
 * words to CommandLine::Parse and reads the returned object: ok() and error tell whether the words
 * were accepted, and the other fields hold the stored values. The accepted command lines have a
 * test each, or a small table looped over inside one. The refused ones sit in a single table that
 * feeds a parameterized test, so a new refusal needs a new row and no new code.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fortress/CommandLine.h"

namespace {

using app::CommandLine;

// Takes a vector so that a test can pass a bare braced list, {} included. The views point at
// string literals, which live as long as the program.
CommandLine ParseWords(std::vector<std::string_view> words) { return CommandLine::Parse(words); }

// level and ads are optionals, so "not given" stays distinct from any value, while an unset path
// or name is an empty string.
TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
  CommandLine line = ParseWords({});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_FALSE(line.help || line.version || line.headless || line.autoplay);
  EXPECT_EQ(line.frames, 600);
  EXPECT_EQ(line.seed, 1u);
  EXPECT_EQ(line.dataDir, "");
  EXPECT_EQ(line.screenshot, "");
  EXPECT_EQ(line.assetDir, "");
  EXPECT_FALSE(line.level.has_value());
  EXPECT_EQ(line.levels, "");
  EXPECT_EQ(line.trace, "");
  EXPECT_FALSE(line.ads.has_value());
}

// Mixes the two spellings, "--flag value" and "--flag=value". The seed is 2^32 - 1, the largest
// accepted; 4294967296 is in the refused table. Values with a space stay whole, the .PNG ending
// passes in capitals, and flags after --help and --version are still stored.
TEST(CommandLineTest, EveryFlagIsStored) {
  CommandLine line = ParseWords({"--headless", "--frames", "120", "--seed=4294967295", "--data-dir", "/tmp/save dir",
                                 "--screenshot", "shot.PNG", "--autoplay", "--level", "3", "--levels", "my levels.json", "--trace=run.jsonl",
                                 "--help", "--version", "--assets=/opt/game/assets", "--ads", "nofill", "--random-presses", "2",
                                 "--window", "800x360"});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.frames, 120);
  EXPECT_EQ(line.seed, 4294967295u);
  EXPECT_EQ(line.dataDir, "/tmp/save dir");
  EXPECT_EQ(line.screenshot, "shot.PNG");
  EXPECT_TRUE(line.autoplay);
  EXPECT_EQ(line.level, 3);
  EXPECT_EQ(line.levels, "my levels.json");
  EXPECT_EQ(line.trace, "run.jsonl");
  EXPECT_EQ(line.assetDir, "/opt/game/assets");
  EXPECT_EQ(line.ads, rt::LocalAdSettings::Outcome::NoFill);
  EXPECT_EQ(line.randomPresses, 2);
  EXPECT_EQ(line.windowWidth, 800);
  EXPECT_EQ(line.windowHeight, 360);
  EXPECT_TRUE(line.help);
  EXPECT_TRUE(line.version);
}

// A skill counts when joined by '='; as a separate word, "casual" is refused. A later bare
// --autoplay sets Expert again, so novice followed by --autoplay gives Expert.
TEST(CommandLineTest, TheBuiltInPlayersSkillIsNamedAfterTheFlagAndIsTheExpertAlone) {
  using Skill = autoplay::AutoPlayer::Skill;
  const std::pair<std::vector<std::string_view>, Skill> cases[] = {
      {{"--autoplay"}, Skill::Expert},
      {{"--autoplay=expert"}, Skill::Expert},
      {{"--autoplay=casual"}, Skill::Casual},
      {{"--autoplay=novice"}, Skill::Novice},
      {{"--autoplay=novice", "--autoplay"}, Skill::Expert},
  };
  for (const auto& [words, skill] : cases) {
    const CommandLine line = CommandLine::Parse(words);
    EXPECT_TRUE(line.ok() && line.autoplay) << line.error;
    EXPECT_EQ(line.autoplaySkill, skill) << words.back();
  }
  EXPECT_NE(CommandLine::Usage().find("--autoplay[=SKILL]"), std::string::npos);
}

// The campaign's runs: a shop visit before the level, and a player held to some archer types.
TEST(CommandLineTest, TheShopVisitAndTheArcherTypesAreStored) {
  const CommandLine line = ParseWords({"--headless", "--level", "21", "--autoplay=casual", "--shop=cheapest",
                                       "--autoplay-archers", "Archer,DoubleArcher"});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_EQ(line.shop, "cheapest");
  EXPECT_EQ(line.autoplayArchers, (std::vector<std::string>{"Archer", "DoubleArcher"}));
  // No --autoplay here: --shop is enough to allow an archer list, and with neither of them the
  // list is refused.
  const CommandLine shopOnly = ParseWords({"--headless", "--level=3", "--shop", "cheapest", "--autoplay-archers=Archer"});
  ASSERT_TRUE(shopOnly.ok()) << shopOnly.error;
  EXPECT_EQ(shopOnly.autoplayArchers, std::vector<std::string>{"Archer"});
  EXPECT_TRUE(ParseWords({}).shop.empty());
  EXPECT_TRUE(ParseWords({}).autoplayArchers.empty());
  // The two spaces after TYPES are part of the match: they pin the gap between the flag and what
  // follows it in the usage text.
  for (const char* flag : {"--shop RULE", "--autoplay-archers TYPES  "})
    EXPECT_NE(CommandLine::Usage().find(flag), std::string::npos) << flag;
}

// The two spellings count as the same flag, so 5 gives way to 0. Zero frames is accepted, while -1
// is refused.
TEST(CommandLineTest, TheLastOfARepeatedFlagWins) {
  CommandLine line = ParseWords({"--frames", "5", "--frames=0"});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_EQ(line.frames, 0);
}

// errorMentions is a fragment of the expected message, not the whole of it, so the wording around
// it may change.
struct Refused {
  std::vector<std::string_view> args;
  std::string_view errorMentions;
};

// Names the arguments in a failure message instead of printing the struct's bytes.
void PrintTo(const Refused& refused, std::ostream* os) {
  // The brackets keep an empty argument visible: {"--frames", ""} prints as [--frames][].
  for (std::string_view arg : refused.args) *os << '[' << arg << ']';
}

class CommandLineRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefusalTest, RefusesWithAnErrorNamingTheProblem) {
  CommandLine line = CommandLine::Parse(GetParam().args);
  EXPECT_FALSE(line.ok());
  EXPECT_NE(line.error.find(GetParam().errorMentions), std::string::npos) << line.error;
}

// A fragment in single quotes checks that the message repeats the offending value. "--frames
// --headless" lacks a value because the next word is a flag, yet "-1" is taken as the value and
// then refused as a number. Rules between flags hold in either order: "--ads player" fails
// although --headless comes after it. The --shop rows leave out --level, then --headless, since it
// needs both.
const std::vector<Refused> kRefused = {
    {{"--bogus"}, "--bogus"},
    {{"headless"}, "headless"},
    {{"-h"}, "-h"},
    {{"--headless", "extra"}, "extra"},
    {{"--frames"}, "--frames needs a value"},
    {{"--frames", "--headless"}, "--frames needs a value"},
    {{"--frames", "-1"}, "'-1'"},
    {{"--frames", "ten"}, "'ten'"},
    {{"--ads", "sometimes"}, "'sometimes'"},
    {{"--ads", "player", "--headless"}, "--ads player needs the window"},
    {{"--frames", "12x"}, "'12x'"},
    {{"--frames", ""}, "''"},
    {{"--frames", "99999999999"}, "'99999999999'"},
    {{"--frames", "1.5"}, "'1.5'"},
    {{"--seed", "-1"}, "'-1'"},
    {{"--seed", "4294967296"}, "'4294967296'"},
    {{"--seed="}, "''"},
    {{"--level", "0"}, "'0'"},
    {{"--level"}, "--level needs a value"},
    {{"--data-dir="}, "--data-dir needs a folder"},
    {{"--data-dir"}, "--data-dir needs a value"},
    {{"--assets="}, "--assets needs a folder"},
    {{"--screenshot", "shot.bmp"}, "'shot.bmp'"},
    {{"--screenshot", ".png"}, "'.png'"},
    {{"--headless=yes"}, "--headless takes no value"},
    {{"--autoplay=pro"}, "'pro'"},
    {{"--autoplay="}, "--autoplay needs a value after '='"},
    {{"--autoplay", "casual"}, "'casual'"},
    {{"--trace="}, "--trace needs a file"},
    {{"--levels"}, "--levels needs a value"},
    {{"--random-presses", "3"}, "'3'"},
    {{"--random-presses=0"}, "'0'"},
    {{"--window", "800"}, "'800'"},
    {{"--window", "800x"}, "'800x'"},
    {{"--window=32x360"}, "'32x360'"},
    {{"--window", "800x360x2"}, "'800x360x2'"},
    {{"--headless", "--level", "2", "--shop", "dearest"}, "'dearest'"},
    {{"--headless", "--shop=cheapest"}, "--shop visits the shop before a level"},
    {{"--level", "2", "--shop=cheapest"}, "--shop visits the shop before a level"},
    {{"--headless", "--level", "2", "--shop=cheapest", "--replay", "run.rec"}, "--shop cannot join it"},
    {{"--autoplay", "--autoplay-archers="}, "''"},
    {{"--autoplay", "--autoplay-archers", "Archer,"}, "'Archer,'"},
    {{"--autoplay", "--autoplay-archers", ",Archer"}, "',Archer'"},
    {{"--headless", "--autoplay-archers", "Archer"}, "it needs --autoplay or --shop"},
};

// Each row runs as a test of its own, numbered by its position from 0, so a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(BadCommandLines, CommandLineRefusalTest, ::testing::ValuesIn(kRefused));

}  // namespace
