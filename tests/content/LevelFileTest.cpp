/*
 * Checks how a JSON campaign is turned into level definitions and then into game objects. Small
 * helpers nest text in one another, from group to wave to level to whole file, so a test spells
 * out little beyond the part it is about. LevelFile parses that text against a template registry,
 * which must already hold the enemy names, and yields either levels or one error text. Later tests
 * load from paths, hold the shipped campaign to its design rules, and hand levels to
 * LevelSetupBuilder, whose result is seen through GameLevelSetup and the runtime. Many error texts
 * are compared whole, so rewording a message means changing them here too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelSetupBuilder.h"
#include "content/MapBuilder.h"
#include "content/EnemyTemplates.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

using content::LevelFile;

// Leaves out the custom fields, so a test that parses it also sees their defaults. It is accepted
// only where Grunt has been registered first.
const char* const kGroup = R"({"enemy": "Grunt", "wait": 1, "numberEnemy": 2, "rate": 0.5})";

// The waves text is pasted in as the raw content of a JSON list: an empty string makes an empty
// list, which the parser accepts, and a caller with several waves puts the commas in itself.
std::string Level(int number, const std::string& waves) {
  return R"({"level": )" + std::to_string(number) + R"(, "defaultExp": 200, "backgroundSprite": "Hills", "Waves": [)" +
         waves + "]}";
}
std::string Wave(const std::string& groups) { return R"({"wait": 3, "enemySpawns": [)" + groups + "]}"; }
// The depth tests count on this nesting: root object 1, levels list 2, level object 3, Waves list
// 4, wave object 5. Another layer in a helper would shift their limits.
std::string File(const std::string& levels) { return R"({"levels": [)" + levels + "]}"; }
std::string OneGroup(const std::string& group) { return File(Level(1, Wave(group))); }

class LevelFileTest : public ::testing::Test {
 protected:
  LevelFileTest() {
    // An empty recipe is enough, since these tests compare the template found by name and create
    // no enemy from it.
    templates.Register("Grunt", [](rt::GameObject&) {});
    templates.Register("Brute", [](rt::GameObject&) {});
  }
  // The second argument is the label that error messages start with; the content comes from the
  // text alone.
  LevelFile Parse(const std::string& text) { return LevelFile::Parse(text, "levels.json", templates); }

  // Members are built before the constructor body runs, so the registry is ready when the names
  // are added there. Each test gets a new fixture and so a new registry.
  rt::TemplateRegistry templates;
};

TEST_F(LevelFileTest, ReadsEveryLevelWaveAndGroup) {
  // The second level gathers values at the edge of what is legal: a wave without groups, a wait of
  // 0 and a group of 0 enemies. Its two groups also set one without custom fields beside one that
  // has all three.
  const std::string text = File(Level(1, Wave(kGroup)) + "," +
                                R"({"level": 2, "defaultExp": 350, "backgroundSprite": "Desert", "Waves": [
           {"wait": 0, "enemySpawns": []},
           {"wait": 4.5, "enemySpawns": [)" +
                                kGroup + R"(, {"enemy": "Brute", "wait": 0, "numberEnemy": 0, "rate": 2,
              "customHealth": 250, "customSpeed": 1.5, "customAttackDmg": 12}]}]})");
  const LevelFile file = Parse(text);
  // Must stop the test on failure, because the lines below index into lists that a refused file
  // leaves empty.
  ASSERT_TRUE(file.ok()) << file.error();
  ASSERT_EQ(file.levels().size(), 2u);
  const content::LevelDefinition& second = file.levels()[1];
  EXPECT_EQ(second.level, 2);
  EXPECT_EQ(second.defaultExp, 350);
  EXPECT_EQ(second.backgroundSprite, "Desert");
  ASSERT_EQ(second.Waves.size(), 2u);
  EXPECT_TRUE(second.Waves[0].enemySpawns.empty());
  EXPECT_FLOAT_EQ(second.Waves[1].wait, 4.5f);
  ASSERT_EQ(second.Waves[1].enemySpawns.size(), 2u);
  const EnemySpawn& plain = second.Waves[1].enemySpawns[0];
  EXPECT_EQ(plain.enemy, templates.Find("Grunt"));
  EXPECT_FLOAT_EQ(plain.wait, 1.0f);
  EXPECT_EQ(plain.numberEnemy, 2);
  EXPECT_FLOAT_EQ(plain.rate, 0.5f);
  // Custom fields left out of the file read as zero, not as an error.
  EXPECT_EQ(plain.customHealth, 0);
  EXPECT_EQ(plain.customSpeed, 0.0f);
  EXPECT_EQ(plain.customAttackDmg, 0.0f);
  const EnemySpawn& custom = second.Waves[1].enemySpawns[1];
  EXPECT_EQ(custom.enemy, templates.Find("Brute"));
  EXPECT_EQ(custom.numberEnemy, 0);
  EXPECT_EQ(custom.customHealth, 250);
  EXPECT_FLOAT_EQ(custom.customSpeed, 1.5f);
  EXPECT_FLOAT_EQ(custom.customAttackDmg, 12.0f);
}

TEST_F(LevelFileTest, ABadFileGivesOneErrorNamingThePlaceAndNoLevels) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string numbering = ": levels are numbered 1, 2, 3, ... in order";
  // Some cases fix which check comes first: with an empty levels list and an unknown field
  // together, the unknown field is reported. 10000000000 does not fit a 32-bit int yet is printed
  // in full, so the range has to be checked before the value is narrowed. 2e9 is refused although
  // its value is whole, because the exponent makes the reader store it as floating point, hence
  // the "2000000000.0" in the message. Places are counted from 1 within their parent, as "level 2,
  // wave 2, group 2" shows.
  const Case cases[] = {
      {"[]", R"(levels.json: must be a JSON object with a "levels" list (got []))"},
      {"{}", R"(levels.json: field "levels" is missing)"},
      {R"({"levels": []})", R"(levels.json: field "levels" must list at least one level)"},
      {R"({"levels": [], "extra": 1})", R"(levels.json: field "extra" is not a known field)"},
      {R"({"levels": {}})", R"(levels.json: field "levels" must be a list (got {}))"},
      {R"({"levels": [5]})", "levels.json: level 1 must be an object (got 5)"},
      {File(R"({"level": 1, "backgroundSprite": "Hills", "Waves": []})"),
       R"(levels.json: level 1, field "defaultExp" is missing)"},
      {File(Level(2, "")), R"(levels.json: level 1, field "level" must be 1)" + numbering + " (got 2)"},
      {File(Level(1, "") + "," + Level(3, "")),
       R"(levels.json: level 2, field "level" must be 2)" + numbering + " (got 3)"},
      {File(R"({"level": 1, "defaultExp": "200", "backgroundSprite": "Hills", "Waves": []})"),
       R"(levels.json: level 1, field "defaultExp" must be a whole number (got "200"))"},
      {File(R"({"level": 1, "defaultExp": 2.5, "backgroundSprite": "Hills", "Waves": []})"),
       R"(levels.json: level 1, field "defaultExp" must be a whole number (got 2.5))"},
      {File(R"({"level": 1, "defaultExp": 10000000000, "backgroundSprite": "Hills", "Waves": []})"),
       R"(levels.json: level 1, field "defaultExp" must lie in 0..1000000 (got 10000000000))"},
      {File(R"({"level": 1, "defaultExp": -5, "backgroundSprite": "Hills", "Waves": []})"),
       R"(levels.json: level 1, field "defaultExp" must lie in 0..1000000 (got -5))"},
      {File(R"({"level": 1, "defaultExp": 200, "backgroundSprite": 3, "Waves": []})"),
       R"(levels.json: level 1, field "backgroundSprite" must be a text (got 3))"},
      {File(R"({"level": 1, "defaultExp": 200, "backgroundSprite": "Hills", "Waves": {}})"),
       R"(levels.json: level 1, field "Waves" must be a list (got {}))"},
      {File(Level(1, R"({"enemySpawns": []})")), R"(levels.json: level 1, wave 1, field "wait" is missing)"},
      {File(Level(1, R"({"wait": -1, "enemySpawns": []})")),
       R"(levels.json: level 1, wave 1, field "wait" must lie in 0..3600 (got -1))"},
      {OneGroup(R"({"enemy": "Dragon", "wait": 1, "numberEnemy": 2, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "enemy" names no known enemy template ("Dragon"))"},
      {OneGroup(R"({"wait": 1, "numberEnemy": 2, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "enemy" is missing)"},
      {OneGroup(R"({"enemy": "Grunt", "wait": 1, "numberEnemy": -2, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "numberEnemy" must lie in 0..10000 (got -2))"},
      // Counts and times far past any level are refused by name: two thousand million enemies,
      // a wait that outlasts any run.
      {OneGroup(R"({"enemy": "Grunt", "wait": 1, "numberEnemy": 2000000000, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "numberEnemy" must lie in 0..10000 (got 2000000000))"},
      {OneGroup(R"({"enemy": "Grunt", "wait": 1, "numberEnemy": 2e9, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "numberEnemy" must be a whole number (got 2000000000.0))"},
      {OneGroup(R"({"enemy": "Grunt", "wait": 1e30, "numberEnemy": 2, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "wait" must lie in 0..3600 (got 1e+30))"},
      {OneGroup(R"({"enemy": "Grunt", "wait": 1, "numberEnemy": 2, "rate": 0.5, "customHealth": 2147483647})"),
       R"(levels.json: level 1, wave 1, group 1, field "customHealth" must lie in 0..10000000 (got 2147483647))"},
      {OneGroup(R"({"enemy": "Grunt", "wait": 1, "numberEnemy": 2, "rate": -0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "rate" must lie in 0..3600 (got -0.5))"},
      {OneGroup(R"({"enemy": "Grunt", "wait": "1", "numberEnemy": 2, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "wait" must be a number (got "1"))"},
      {OneGroup(R"({"enemy": "Grunt", "wait": 1, "numberEnemy": 2, "rate": 0.5, "customHealht": 9})"),
       R"(levels.json: level 1, wave 1, group 1, field "customHealht" is not a known field)"},
      {OneGroup(R"({"enemy": "Grunt", "wait": 1, "numberEnemy": 2, "rate": 0.5, "customSpeed": "fast"})"),
       R"(levels.json: level 1, wave 1, group 1, field "customSpeed" must be a number (got "fast"))"},
      {File(Level(1, Wave(kGroup)) + "," +
            Level(2, Wave(kGroup) + "," + Wave(std::string(kGroup) + R"(, {"enemy": 7})"))),
       R"(levels.json: level 2, wave 2, group 2, field "enemy" must be a text (got 7))"},
  };
  for (const Case& c : cases) {
    const LevelFile file = Parse(c.text);
    EXPECT_EQ(file.error(), c.error) << c.text;
    // An error and levels must not come together, even when the fault lies in a later level and
    // the first one was fine.
    EXPECT_TRUE(file.levels().empty()) << c.text;
  }

  // A number beyond a double is reported by the JSON reader with another kind of error
  // than a syntax fault; the file is refused all the same.
  for (const char* unreadable : {R"({"levels": [)", R"({"levels": [{"level": 1e400}]})"}) {
    const LevelFile broken = Parse(unreadable);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" check. The reader's own words after the bracket are left open, as they differ between
    // the two texts.
    EXPECT_EQ(broken.error().rfind("levels.json: is not valid JSON (", 0), 0u) << broken.error();
    EXPECT_TRUE(broken.levels().empty());
  }
  // Load labels its errors with the path it was given, where Parse uses the label from its caller.
  const LevelFile missing = LevelFile::Load("/nonexistent/levels.json", templates);
  EXPECT_EQ(missing.error(), "/nonexistent/levels.json: cannot be read");
}

TEST_F(LevelFileTest, AHostileFileIsRefusedWithAShortMessageInsteadOfEndingTheGame) {
  // Nested 80,000 deep where a number belongs: any recursive reading or printing of it
  // overflows the stack.
  const std::string deep = std::string(80000, '[') + std::string(80000, ']');
  // Sets the columns in the expected errors. The text before the x's in the "never closed" case is
  // 46 characters long, so the reader runs out at column 46 + 100000 + 1 = 100047. The case with
  // the reader's words has 14 characters more and stops at 100061.
  const std::string longText(100000, 'x');
  struct Case {
    const char* name;
    std::string text;
    // Quoted file content is cut to 40 characters plus dots. For a text never closed the opening
    // quote counts as one of them, which leaves 39 x's; after "x'; expected '" with its opening
    // quote, 15 characters, 25 are left.
    std::string error;
  };
  // Depth is judged before shape: the deep file has a list as its root, yet the error speaks of
  // nesting and not of a missing object. In "33 deep" the helpers give 5 layers and the brackets
  // 28, one past the limit of 32. The bracket case also holds an escaped quote, so a depth count
  // that took it for the end of the text would go wrong. The spaces in the last case are valid
  // JSON after the root, so only the size limit can refuse that file.
  const Case cases[] = {
      {"a deep value in a wait", File(Level(1, R"({"wait": )" + deep + R"(, "enemySpawns": []})")),
       "levels.json: nests lists and objects more than 32 deep"},
      {"a deep file", deep, "levels.json: nests lists and objects more than 32 deep"},
      {"33 deep", File(Level(1, R"({"wait": )" + std::string(28, '[') + std::string(28, ']') + "}")),
       "levels.json: nests lists and objects more than 32 deep"},
      {"brackets inside a text do not count",
       OneGroup(R"({"enemy": ")" + std::string(100, '[') + R"(\"", "wait": 1, "numberEnemy": 2, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "enemy" names no known enemy template ("[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."))"},
      {"a long text", OneGroup(R"({"enemy": ")" + longText + R"(", "wait": 1, "numberEnemy": 2, "rate": 0.5})"),
       R"(levels.json: level 1, wave 1, group 1, field "enemy" names no known enemy template ("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."))"},
      {"a long list where a number belongs",
       File(Level(1, R"({"wait": [[1, 2], {"a": [3]}, "t", 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16], "enemySpawns": []})")),
       R"(levels.json: level 1, wave 1, field "wait" must be a number (got [[...],{...},"t",4,5,6,7,8,9,10,11,12,13,...]))"},
      {"a long field name", File(R"({"level": 1, ")" + longText + R"(": 1})"),
       "levels.json: level 1, field \"" + std::string(40, 'x') + "...\" is not a known field"},
      // The JSON reader quotes the token it stopped at, here the rest of the file.
      {"a long text never closed", R"({"levels": [{"level": 1, "backgroundSprite": ")" + longText,
       "levels.json: is not valid JSON ([json.exception.parse_error.101] parse error at line 1, column 100047: "
       "syntax error while parsing value - invalid string: missing closing quote; last read: '\"" +
           std::string(39, 'x') + "...')"},
      {"a long text never closed that quotes the reader's words",
       R"({"levels": [{"level": 1, "backgroundSprite": "x'; expected ')" + longText,
       "levels.json: is not valid JSON ([json.exception.parse_error.101] parse error at line 1, column 100061: "
       "syntax error while parsing value - invalid string: missing closing quote; last read: '\"x'; expected '" +
           std::string(25, 'x') + "...')"},
      {"a long run of spaces before a bad word", File(Level(1, "")).substr(0, 20) + std::string(5000, ' ') + "x",
       "levels.json: is not valid JSON ([json.exception.parse_error.101] parse error at line 1, column 5021: "
       "syntax error while parsing object separator - invalid literal; last read: '\"level\"" +
           std::string(33, ' ') + "...'; expected ':')"},
      {"a file over a megabyte", File(Level(1, "")) + std::string(1 << 20, ' '),
       "levels.json: is too large (" + std::to_string(File(Level(1, "")).size() + (1 << 20)) +
           " bytes; at most 1048576)"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure report by its short name, since the text itself can run past
    // 160,000 characters.
    SCOPED_TRACE(c.name);
    const LevelFile file = Parse(c.text);
    EXPECT_EQ(file.error(), c.error);
    EXPECT_TRUE(file.levels().empty());
  }
  // A text never closed that holds the reader's own words: the message is still short (the
  // fuzzer's find: the cut took the file's "'; expected " for the reader's).
  const LevelFile mimic = Parse("\"level'; expected " + longText);
  EXPECT_FALSE(mimic.ok());
  // Bounds only the length: the point is that the 100,000 characters do not reach the message,
  // whatever its exact words.
  EXPECT_LE(mimic.error().size(), 300u) << mimic.error().substr(0, 300);
  // 32 deep is read (and refused for what it holds).
  const LevelFile nested = Parse(File(Level(1, R"({"wait": 1, "enemySpawns": )" + std::string(27, '[') +
                                                   std::string(27, ']') + "}")));
  // The helpers' 5 layers and 27 brackets make exactly 32. The first bracket is the enemySpawns
  // list itself and the second opens group 1, so the depth check passes and the shape check
  // refuses the group, printing its inner lists as "[...]".
  EXPECT_NE(nested.error().find("group 1 must be an object (got [[...]])"), std::string::npos) << nested.error();
}

TEST_F(LevelFileTest, OnlyARegularFileIsRead) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string folder = testing::TempDir() + "level-file-fifo-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string fifo = folder + "/levels.json";
  // Creating a FIFO fails if the path already exists, and the test stops here rather than go on
  // with some other kind of file.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening the FIFO for reading would wait for a writer for ever.
  EXPECT_EQ(LevelFile::Load(fifo, templates).error(), fifo + ": cannot be read (not a regular file)");
  // A folder exists and can often be opened, so it needs the same check of its kind as the FIFO.
  EXPECT_EQ(LevelFile::Load(folder, templates).error(), folder + ": cannot be read (not a regular file)");
  std::filesystem::remove_all(folder);
}

// The campaign as shipped: it loads with enemies the roster knows, fills every button of the
// map's world pages, gives each world one backdrop of its own that is among the sprites, and
// meets every kind of the roster somewhere.
TEST_F(LevelFileTest, TheShippedCampaignFillsTheMapsWorldsWithKnownEnemies) {
  // A registry apart from the fixture's, which also knows Grunt and Brute. With this one, a name
  // in the campaign that EnemyTemplates does not register makes the load fail.
  rt::TemplateRegistry shipped;
  content::EnemyTemplates::Register(shipped);
  const LevelFile file = LevelFile::LoadAsset(shipped);
  ASSERT_TRUE(file.ok()) << file.error();
  constexpr int kWorlds = content::MapBuilder::kWorlds;
  constexpr int kPerWorld = content::MapBuilder::kLevelsPerWorld;
  // Also protects the backdrop index below: with levels numbered from 1 in order and exactly this
  // many of them, no level falls outside the list of worlds.
  ASSERT_EQ(file.levels().size(), static_cast<size_t>(kWorlds * kPerWorld));
  std::set<std::string> used;
  std::vector<std::string> backdrops(kWorlds);
  for (const content::LevelDefinition& level : file.levels()) {
    SCOPED_TRACE("level " + std::to_string(level.level));
    int enemies = 0;
    for (const EnemyWave& wave : level.Waves)
      for (const EnemySpawn& group : wave.enemySpawns) {
        enemies += group.numberEnemy;
        // A set of names, so a kind counts once however many groups use it. Its size is compared
        // with the roster at the end.
        used.insert(group.enemy->name());
      }
    EXPECT_GT(enemies, 0);
    // Whole-number division after shifting to a zero base. If a world held 10 levels, level 10
    // would give 9 / 10 = 0, the first world, and level 11 would give 10 / 10 = 1, the second.
    std::string& backdrop = backdrops[static_cast<size_t>((level.level - 1) / kPerWorld)];
    // The first level of a world sets the look that the rest of that world is compared with.
    if (backdrop.empty()) backdrop = level.backgroundSprite;
    EXPECT_EQ(level.backgroundSprite, backdrop) << "one look per world";
  }
  // Putting the backdrops in a set drops repeats, so the sizes are equal only if no two worlds
  // share one.
  EXPECT_EQ(std::set<std::string>(backdrops.begin(), backdrops.end()).size(), backdrops.size())
      << "each world a look of its own";
  for (const std::string& backdrop : backdrops)
    EXPECT_TRUE(rt::Assets::Read("sprites/" + backdrop + ".svg")) << backdrop << " is no sprite";
  EXPECT_EQ(used.size(), content::EnemyTemplates::kEnemies.size()) << "every enemy kind appears";

  // New kinds come one at a time, each first in a wave of its own, where the player sees it
  // alone; and never two in one level, so each level has at most one thing to learn.
  std::set<std::string> met;
  // Levels and waves are walked in playing order, and the set of kinds met carries over from level
  // to level, while the count of new ones starts again at 0 in each.
  for (const content::LevelDefinition& level : file.levels()) {
    int newKinds = 0;
    for (size_t w = 0; w < level.Waves.size(); ++w) {
      // Two groups of the same kind in one wave collapse into one entry, so a new kind may arrive
      // in several groups and still count as alone.
      std::set<std::string> kinds;
      for (const EnemySpawn& group : level.Waves[w].enemySpawns) kinds.insert(group.enemy->name());
      for (const std::string& kind : kinds) {
        if (met.count(kind)) continue;
        ++newKinds;
        EXPECT_EQ(kinds.size(), 1u) << kind << " first comes in level " << level.level << ", wave " << w + 1
                                    << ", beside other kinds";
      }
      // Added only after the whole wave has been looked at. Added inside the loop above, the kinds
      // would still be counted, but the set must describe earlier waves alone for "new" to keep
      // its meaning.
      met.insert(kinds.begin(), kinds.end());
    }
    EXPECT_LE(newKinds, 1) << "level " << level.level << " brings " << newKinds << " new kinds";
  }
}

// ---- Building the definitions object ----------------------------------------------------

using LevelSetupBuilderTest = testing_support::RuntimeFixture;

// The second level has no waves, which shows that a child is made for it all the same and that the
// names follow the level numbers.
TEST_F(LevelSetupBuilderTest, MakesOneNamedChildPerLevel) {
  runtime->templates().Register("Grunt", [](rt::GameObject&) {});
  const LevelFile file =
      LevelFile::Parse(File(Level(1, Wave(kGroup)) + "," + Level(2, "")), "levels.json", runtime->templates());
  ASSERT_TRUE(file.ok()) << file.error();
  GameLevelSetup& setup = content::LevelSetupBuilder::Build(file.levels());
  // The builder returns the same object that the rest of the game reaches through Instance, and it
  // has to outlive scene loads because levels are played in scenes loaded later.
  EXPECT_EQ(GameLevelSetup::Instance.Get(), &setup);
  EXPECT_TRUE(setup.gameObject().survivesSceneLoad());
  ASSERT_EQ(setup.getTotalLevels(), 2);
  EXPECT_EQ(setup.levelWaves[0]->gameObject().name, "Level 1");
  EXPECT_EQ(setup.levelWaves[1]->gameObject().name, "Level 2");
  EXPECT_EQ(setup.levelWaves[1]->transform().parent(), &setup.transform());
  // The level to play is counted from 1 while the list starts at 0. With 1 chosen, the Grunt group
  // found below can only come from the first child, as level 2 holds no waves.
  GlobalValue::Run().levelPlaying = 1;
  ASSERT_NE(setup.GetLevelWave(), nullptr);
  EXPECT_EQ(setup.GetLevelWave()->front().enemySpawns.front().enemy, runtime->templates().Find("Grunt"));
}

TEST_F(LevelSetupBuilderTest, BuildsNothingFromABadFile) {
  const std::string path = testing::TempDir() + "/bad_levels.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the builder opens the file.
  std::ofstream(path) << File(Level(1, Wave(kGroup)));  // "Grunt" is not registered here
  EXPECT_EQ(content::LevelSetupBuilder::BuildFromFile(path), nullptr);
  // Exactly one log entry is expected: the file's error, with the full path in front, reported
  // once.
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, path + R"(: level 1, wave 1, group 1, field "enemy" names no known )"
                                                       R"(enemy template ("Grunt"))"),
            1);
  EXPECT_FALSE(GameLevelSetup::Instance.Exists());
  // No object may be left behind, not even an empty parent, so the file has to be judged before
  // building starts.
  EXPECT_EQ(runtime->objects().size(), 0u);
}

}  // namespace
