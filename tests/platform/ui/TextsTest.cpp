// The language tables the game ships, and what a missing key, a broken table or an
// unknown language shows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"
#include "support/RuntimeFixture.h"

namespace {

// Collects the distinct one-digit places such as {0} that a text holds. Being a set, it ignores
// order and repeats, so "{1} before {0}" matches "{0}, {1}" and a translation may reorder its
// figures; a place with two digits, like {10}, is not found.
std::set<std::string> Places(const std::string& words) {
  std::set<std::string> places;
  const std::regex place(R"(\{\d\})");
  for (auto it = std::sregex_iterator(words.begin(), words.end(), place); it != std::sregex_iterator(); ++it)
    places.insert(it->str());
  return places;
}

class TextsTest : public testing_support::RuntimeFixture {};

TEST_F(TextsTest, EveryLanguageHasEveryKeyOfEnglishWithTheSamePlacesAndNoOtherKey) {
  std::map<std::string, std::string> english;
  for (const auto& [key, words] : rt::Texts::ReadTable("en")) english[key] = words;
  // With an empty English table the loops below would compare next to nothing and still pass, so
  // the test stops here. The number is a floor, not the exact count of keys.
  ASSERT_GT(english.size(), 50u);
  for (const rt::Texts::Language& language : rt::Texts::Languages()) {
    const std::string code(language.code);
    std::map<std::string, std::string> table;
    for (const auto& [key, words] : rt::Texts::ReadTable(code)) table[key] = words;
    for (const auto& [key, words] : english) {
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << code << " has no \"" << key << "\"";
        // There is no entry to compare, and reading through the end iterator would be undefined.
        // The failure is not fatal, so one run lists every missing key.
        continue;
      }
      EXPECT_EQ(Places(it->second), Places(words)) << code << " \"" << key << "\": " << it->second;
    }
    // The loop above cannot see keys that English lacks, so the comparison is made the other way
    // round as well.
    for (const auto& [key, words] : table) EXPECT_TRUE(english.contains(key)) << code << " has an extra \"" << key << "\"";
  }
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 0);
}

TEST_F(TextsTest, TheLanguageOfALocaleName) {
  // Case and whatever follows the language part do not matter: "ES_mx" gives "es". The part must
  // match whole, so "deu" is not taken for "de", and a name without a match gives an empty code.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"fr-CA", "fr"}, {"es", "es"}, {"ES_mx", "es"}, {"en_GB", "en"},
      {"C", ""},           {"C.UTF-8", ""}, {"pt_BR", ""}, {"deu", ""},    {"", ""},
  };
  for (auto [locale, code] : cases) EXPECT_EQ(rt::Texts::LanguageOf(locale), code) << locale;
}

TEST_F(TextsTest, FiguresGoInTheirPlaces) {
  // A place may be used twice or out of order. One without a figure stays as written, as do braces
  // that hold no digit.
  const std::tuple<const char*, std::vector<std::string>, const char*> cases[] = {
      {"DAMAGE: {0}~{1}", {"3", "5"}, "DAMAGE: 3~5"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"no figure for {1}", {"x"}, "no figure for {1}"},
      {"{0}{0}", {"7"}, "77"},
      {"a { b } {x}", {"1"}, "a { b } {x}"},
  };
  for (const auto& [words, args, shown] : cases) EXPECT_EQ(rt::Texts::Fill(words, args), shown) << words;
}

// A table of assets in memory, in place of the shipped ones for one test.
class MemorySource : public rt::AssetSource {
 public:
  explicit MemorySource(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  std::optional<std::string> Read(std::string_view path) const override {
    auto it = files_.find(std::string(path));
    // An absent file is told apart from an empty one; the test below reaches this with "es".
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  std::string Describe(std::string_view path) const override { return "memory:" + std::string(path); }

 private:
  std::map<std::string, std::string> files_;
};

class TextsFallbackTest : public testing_support::RuntimeFixture {
 protected:
  // Each language is a different case: German has an empty text, French breaks off in the middle
  // of its JSON, and Spanish has no file at all.
  TextsFallbackTest() {
    rt::Assets::SetSource(std::make_unique<MemorySource>(std::map<std::string, std::string>{
        {"lang/en.json", R"({"play": "PLAY", "level": "Level {0}", "only": "ONLY ENGLISH"})"},
        {"lang/de.json", R"({"play": "SPIELEN", "level": "Level {0}", "only": ""})"},
        {"lang/fr.json", R"({"play": "JOUER", )"},
    }));
  }
  // The source outlives the test object, so without this later tests in the same process would
  // read the tables above.
  ~TextsFallbackTest() override { rt::Assets::UseFolder(FORTRESS_ASSET_DIR); }
};

TEST_F(TextsFallbackTest, AMissingTextOrABrokenTableShowsEnglishAndSaysSo) {
  rt::Text& label = Object().AddComponent<rt::Text>();
  label.SetKey("only");
  rt::Text& play = Object().AddComponent<rt::Text>();
  play.SetKey("play");

  // German gives "only" no words: English shows there, once reported however often it is read.
  EXPECT_TRUE(rt::Texts::Use("de"));
  EXPECT_EQ(play.text, "SPIELEN");
  EXPECT_EQ(label.text, "ONLY ENGLISH");
  EXPECT_EQ(rt::Texts::Get("only"), "ONLY ENGLISH");
  EXPECT_TRUE(rt::Log::Contains("gives \"only\" no words"));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, "The texts of language \"de\" have no \"only\": it is shown in English"),
            1);

  // A table that is no JSON, one that is missing, a language the game has none of: English.
  for (const char* code : {"fr", "es", "xx"}) {
    // Errors left from German or the previous round would otherwise satisfy the count at the end
    // of this loop.
    rt::Log::Clear();
    EXPECT_FALSE(rt::Texts::Use(code)) << code;
    EXPECT_EQ(rt::Texts::Current(), "en") << code;
    EXPECT_EQ(play.text, "PLAY") << code;
    EXPECT_GE(rt::Log::Count(rt::LogLevel::Error), 1) << code;
  }
  // A key that no table has shows itself rather than nothing.
  EXPECT_EQ(rt::Texts::Get("nowhere"), "nowhere");
  EXPECT_TRUE(rt::Log::Contains("No language has a text \"nowhere\""));
}

TEST_F(TextsFallbackTest, ALabelWrittenOverItsKeyKeepsTheNewWordsWhenTheLanguageChanges) {
  rt::Text& label = Object().AddComponent<rt::Text>();
  label.SetKey("level", {"4"});
  EXPECT_EQ(label.text, "Level 4");
  label.text = "120";
  // A refill from the key would give "Level 4" in German too, so the surviving "120" shows that
  // the label was left alone.
  rt::Texts::Use("de");
  EXPECT_EQ(label.text, "120");
  // Setting a key ties the label to the tables again, so the next change of language reaches it.
  label.SetKey("play");
  rt::Texts::Use("en");
  EXPECT_EQ(label.text, "PLAY");
}

}  // namespace
