#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

/// A key of the language tables and the figures put in its places ("{0}", "{1}", ...): how
/// a label that the player reads is given its words (Text::SetKey).
struct TextKey {
  TextKey() = default;
  explicit TextKey(std::string key, std::vector<std::string> args = {}) : key(std::move(key)), args(std::move(args)) {}

  std::string key;
  std::vector<std::string> args;
};

/// The words the player reads, in the language of the run. Each language has one table,
/// "lang/<code>.json" among the assets: a flat object from keys to texts, where "{0}",
/// "{1}", ... stand for figures. English is read first and lies under every other table, so
/// a key another table lacks (or a table that cannot be read) shows the English words, with
/// an error in the log; a key no table knows shows the key itself. The tables belong to the
/// current runtime (each run, and each test, starts in English). Main thread only.
class Texts {
 public:
  Texts() = delete;

  /// A language the game is written in: its code ("de") and its own name ("Deutsch").
  struct Language {
    std::string_view code;
    std::string_view name;
  };
  /// The languages in the order a player cycles through them; English first.
  static std::span<const Language> Languages();
  /// The code of the language the words are in now ("en" until Use says otherwise).
  static const std::string& Current();
  /// Switches to the language `code` and gives every keyed label of the runtime its words
  /// again. An unknown code, or a table that cannot be read, logs an error and leaves the
  /// words in English; returns whether the language asked for is the one in use.
  static bool Use(const std::string& code);

  /// The words of `key` in the current language.
  static std::string Get(std::string_view key);
  /// The words of `key` with `args` put in their places.
  static std::string Format(std::string_view key, const std::vector<std::string>& args);
  static std::string Format(const TextKey& key) { return Format(key.key, key.args); }
  /// Whether the English table has `key` (data of the game may name keys of its own).
  static bool Has(std::string_view key);

  /// The game's language for a locale name ("de_DE.UTF-8", "fr-CA", "es"), or "" when the
  /// game is not written in it ("C", "pt_BR").
  static std::string LanguageOf(std::string_view locale);
  /// The first of the system's preferred languages the game is written in (SDL's list,
  /// which a browser fills from its own languages, then $LANG), "en" when there is none.
  static std::string FromSystem();

  /// Every key of the table of `code` and its words, as read from the assets, without the
  /// English beneath it: empty when the file cannot be read (an error is logged).
  static std::vector<std::pair<std::string, std::string>> ReadTable(std::string_view code);
  /// `words` with "{n}" replaced by args[n]; a place without a figure stays as written.
  static std::string Fill(std::string_view words, const std::vector<std::string>& args);
};

}  // namespace rt
