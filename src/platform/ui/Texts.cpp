/*
 * Loads the language tables and answers look-ups by key. Get tries the table in use, then English,
 * then falls back to the key itself; Format passes the result through Fill to insert arguments.
 * Use swaps the table and afterwards relabels the keyed labels, which read their words back
 * through Get. English loads lazily on the first call that goes through Read.
 */
#include "platform/ui/Texts.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace rt {

namespace {

constexpr std::array<Texts::Language, 4> kLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Fran\xc3\xa7" "ais"},
    {"es", "Espa\xc3\xb1ol"},
}};

// The tables of one run: English, read at the first look-up, and the language in use.
struct Tables {
  bool englishRead = false;
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, std::string, std::less<>> english;
  std::map<std::string, std::string, std::less<>> current;
  std::string code = "en";
  // Keys already reported missing, so a label drawn every frame logs its fault once.
  std::set<std::string, std::less<>> reported;
};

// Inside a run the tables belong to the runtime; outside one, a single static set lasts for the
// whole process.
Tables& State() {
  if (Runtime::HasCurrent()) return Runtime::Current().RunWide<Tables>();
  static Tables outsideARun;
  return outsideARun;
}

bool Known(std::string_view code) {
  return std::any_of(kLanguages.begin(), kLanguages.end(), [code](const auto& l) { return l.code == code; });
}

std::map<std::string, std::string, std::less<>> AsMap(const std::vector<std::pair<std::string, std::string>>& rows) {
  return {rows.begin(), rows.end()};
}

Tables& Read() {
  Tables& t = State();
  if (!t.englishRead) {
    // Set before reading, so a missing English file is tried and logged once instead of at each
    // look-up.
    t.englishRead = true;
    t.english = AsMap(Texts::ReadTable("en"));
  }
  return t;
}

std::string Path(std::string_view code) { return "lang/" + std::string(code) + ".json"; }

}  // namespace

std::span<const Texts::Language> Texts::Languages() { return kLanguages; }

const std::string& Texts::Current() { return State().code; }

bool Texts::Use(const std::string& code) {
  Tables& t = Read();
  bool ok = true;
  if (!Known(code)) {
    Log::Error("There is no language \"" + code + "\": the texts stay in English");
    ok = false;
  }
  std::vector<std::pair<std::string, std::string>> rows;
  if (ok && code != "en") {
    rows = ReadTable(code);
    if (rows.empty()) {
      Log::Error("The texts of language \"" + code + "\" cannot be used: the game is shown in English");
      ok = false;
    }
  }
  // Code and table are both in place before the labels are refreshed, since Relabel reads through
  // them. On failure rows is empty and the code returns to English.
  t.code = ok ? code : "en";
  t.current = AsMap(rows);
  // Keys missing from the previous language may be reported afresh for the new one.
  t.reported.clear();
  if (Runtime::HasCurrent())
    for (Text* label : Runtime::Current().FindObjectsOfType<Text>(true)) label->Relabel();
  return ok;
}

std::string Texts::Get(std::string_view key) {
  Tables& t = Read();
  if (t.code != "en")
    if (auto it = t.current.find(key); it != t.current.end()) return it->second;
  auto it = t.english.find(key);
  const bool reported = t.reported.contains(key);
  // Keys found in English are marked too, without a message; Use empties the set at each switch,
  // so they can still be reported under another language.
  if (!reported) t.reported.emplace(key);
  if (it != t.english.end()) {
    if (!reported && t.code != "en")
      Log::Error("The texts of language \"" + t.code + "\" have no \"" + std::string(key) + "\": it is shown in English");
    return it->second;
  }
  if (!reported) Log::Error("No language has a text \"" + std::string(key) + "\": the key itself is shown");
  return std::string(key);
}

std::string Texts::Format(std::string_view key, const std::vector<std::string>& args) { return Fill(Get(key), args); }

bool Texts::Has(std::string_view key) { return Read().english.contains(key); }

std::string Texts::LanguageOf(std::string_view locale) {
  std::string code;
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values. "DE-at" becomes "de", while "C" becomes "c" and matches no language.
  for (char c : locale.substr(0, 2)) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "de", "de_DE.UTF-8", "de-AT": two letters, then the end or a separator (not "dex").
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return "";
  return Known(code) ? code : "";
}

std::string Texts::FromSystem() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string found;
    // SDL ends the list with an entry whose language is null. The match is a string of its own, so
    // it outlives the SDL_free below.
    for (const SDL_Locale* l = locales; l->language != nullptr && found.empty(); ++l) found = LanguageOf(l->language);
    SDL_free(locales);
    if (!found.empty()) return found;
  }
  if (const char* lang = std::getenv("LANG"))
    if (std::string found = LanguageOf(lang); !found.empty()) return found;
  return "en";
}

std::vector<std::pair<std::string, std::string>> Texts::ReadTable(std::string_view code) {
  const std::string path = Path(code);
  const std::optional<std::string> file = Assets::Read(path);
  if (!file) {
    Log::Error("The texts file " + Assets::Describe(path) + " cannot be read");
    return {};
  }
  // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
  // and so takes the error branch below.
  const nlohmann::json table = nlohmann::json::parse(*file, nullptr, false);
  if (!table.is_object()) {
    Log::Error("The texts file " + Assets::Describe(path) + " is not a JSON object of keys and texts");
    return {};
  }
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [key, words] : table.items()) {
    // A text that is empty or no text at all would leave a button blank: English shows.
    if (!words.is_string() || words.get_ref<const std::string&>().empty()) {
      Log::Error("The texts file " + Assets::Describe(path) + " gives \"" + key + "\" no words; it is left out");
      continue;
    }
    rows.emplace_back(key, words.get<std::string>());
  }
  return rows;
}

// Makes one pass, so braces inside an inserted argument are not expanded again: "{0} of {1}" with
// "3" and "10" gives "3 of 10". Places have a single digit, 0 to 9; "{10}" is copied as written.
std::string Texts::Fill(std::string_view words, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == '{' && i + 2 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1])) &&
        words[i + 2] == '}') {
      const size_t n = static_cast<size_t>(words[i + 1] - '0');
      if (n < args.size()) {
        out += args[n];
        // Together with the loop's own increment this steps over all three characters of the
        // place.
        i += 2;
        continue;
      }
    }
    out += words[i];
  }
  return out;
}

}  // namespace rt
