// The language of the game: taken from the system at the first start, changed on the
// settings panel, kept in the save, and on every label at once.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/LanguageToggle.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"

namespace {

class LanguageToggleTest : public testing_support::MenusFixture {
 protected:
  // A word of three letters or more: the words a player reads, not figures ("120", "x2", "1/3").
  static bool HasWords(const std::string& text) {
    int run = 0;
    for (unsigned char c : text) {
      run = std::isalpha(c) || c >= 0x80 ? run + 1 : 0;
      if (run >= 3) return true;
    }
    return false;
  }

  // Every label the player sees now: a label with words shows its key's words in the
  // language in use; one without a key has no words, only figures. Returns how many words
  // labels were seen.
  int CheckVisibleLabels(const std::string& where) {
    int words = 0;
    for (rt::Text* label : runtime->FindObjectsOfType<rt::Text>()) {
      if (!label->isActiveAndEnabled() || label->text.empty()) continue;
      const std::string name = label->gameObject().name + " \"" + label->text + "\"";
      if (label->key().key.empty()) {
        EXPECT_FALSE(HasWords(label->text)) << where << ": " << name << " does not come from the language table";
        continue;
      }
      EXPECT_EQ(label->text, rt::Texts::Format(label->key())) << where << ": " << name;
      ++words;
    }
    return words;
  }

};

TEST_F(LanguageToggleTest, ThePressedLanguageIsOnEveryVisibleLabelAtOnceAndKept) {
  Enter(content::MenuScene::kName);
  Tap("SettingsButton");
  Frames(1);
  const std::string playInEnglish = runtime->FindObject("PlayButton")->FindChild("Caption")->GetComponent<rt::Text>()->text;
  for (const char* code : {"de", "fr", "es", "en"}) {
    Tap("LanguageButton");
    EXPECT_EQ(GlobalValue::Language(), code);
    EXPECT_EQ(rt::Texts::Current(), code);
    // The same frame: nothing waits for a reload.
    EXPECT_GT(CheckVisibleLabels(std::string("settings in ") + code), 8) << code;
    const std::string play = runtime->FindObject("PlayButton")->FindChild("Caption")->GetComponent<rt::Text>()->text;
    EXPECT_EQ(play == playInEnglish, std::string(code) == "en") << code << ": " << play;
  }
  // The shop and the map, built and started with the menu in English, in German.
  Tap("LanguageButton");
  Tap("CloseButton");
  Tap("ShopButton");
  Frames(2);
  EXPECT_GT(CheckVisibleLabels("shop in de"), 10);
  // A level entered afterwards is in German from its first frame.
  Enter(content::PlayingScene::kName, 3);
  EXPECT_GT(CheckVisibleLabels("level start in de"), 1);
  Seconds(2.0f);
  EXPECT_GT(CheckVisibleLabels("level in de"), 1);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 0);
}

TEST_F(LanguageToggleTest, TheFirstStartTakesTheSystemsLanguageAndLaterStartsTheSavedOne) {
  struct Case {
    const char* lang;
    const char* language;  // LANGUAGE, the list of fallbacks; nullptr: unset
    const char* saved;
    const char* chosen;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", nullptr, "", "de"},
      {"pt_BR.UTF-8", "pt:es", "", "es"},
      {"C", nullptr, "", "en"},
      {"de_DE.UTF-8", nullptr, "fr", "fr"},
  };
  const auto restore = [](const char* name, std::optional<std::string> value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  };
  const auto keep = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> lang = keep("LANG"), language = keep("LANGUAGE");
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    restore("LANGUAGE", c.language ? std::optional<std::string>(c.language) : std::nullopt);
    GlobalValue::Language(c.saved);
    LanguageToggle::UseSaved();
    EXPECT_EQ(rt::Texts::Current(), c.chosen) << c.lang;
    EXPECT_EQ(GlobalValue::Language(), c.chosen) << c.lang << ": kept for the next start";
  }
  restore("LANG", lang);
  restore("LANGUAGE", language);
}

}  // namespace
