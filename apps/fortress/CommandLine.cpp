/*
 * Turns the program's arguments into a filled CommandLine or an error text. Parse splits each
 * argument into a name and a value, looks the name up in a constant table to learn whether it
 * takes a value, and hands both to Apply, which converts and stores it. Rules that span several
 * flags are checked once the loop is over. Usage prints the same table, so a new flag needs a
 * table row and also a branch in Apply: with the row alone it would be accepted and do nothing.
 */
#include "fortress/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <sstream>

namespace app {

namespace {

// Describes one flag in one of three kinds: an empty value makes a switch, a filled one makes the
// value required, and optionalValue lets it be left out. The views point at string literals, so
// they stay valid for the whole run.
struct Flag {
  std::string_view name;
  std::string_view value;  // placeholder shown in the usage; empty for a switch
  std::string_view help;
  // A switch that may take a value after '=' ("--autoplay=casual"), never the next argument.
  bool optionalValue = false;
};

// The usage text and the parser both walk this table, so --help cannot miss a flag.
constexpr Flag kFlags[] = {
    {"--help", "", "print this list of flags and exit"},
    {"--version", "", "print the version and exit"},
    {"--headless", "", "run without a window and print a summary at the end"},
    {"--frames", "N", "frames a headless run lasts (default 600); caps a --level run, which otherwise plays to its end; ends a window run after N frames"},
    {"--seed", "S", "seed of the random numbers, 0 to 4294967295 (default 1)"},
    {"--data-dir", "DIR", "folder of the save file (default $XDG_DATA_HOME/fortress or ~/.local/share/fortress)"},
    {"--screenshot", "FILE.png", "open the window, save frame N of --frames (default the first) as FILE.png and exit"},
    {"--window", "WxH", "open the window at W x H pixels, 64 to 8192 each (default 1280x720)"},
    {"--autoplay", "=SKILL",
     "let the built-in player play: expert (the default), casual (slow, a few taps a minute, now and then the second-best "
     "choice, boosts late) or novice (only buys, places and upgrades archers)",
     true},
    {"--autoplay-archers", "TYPES",
     "limit the built-in player, and the shop visit of --shop, to these archer types: IDs of the economy joined by "
     "commas (Archer alone is the plain archer)"},
    {"--shop", "RULE",
     "before a headless --level run, visit the shop and spend the save's coins by RULE: cheapest (the cheapest useful "
     "upgrade, the wall or an archer type's next step, again and again until none is affordable)"},
    {"--random-presses", "SPEED", "press the screen at random at game speed 1 or 2, pausing now and then (soak runs); with --autoplay, only the speed and the pauses"},
    {"--level", "N", "play level N (1 is the first); headless, to its end (at most 20 minutes of game time)"},
    {"--levels", "FILE", "read the levels from FILE instead of the shipped levels.json"},
    {"--trace", "FILE", "write the event trace to FILE, one JSON object per line"},
    {"--ads", "OUTCOME",
     "how the stand-in adverts end: finish, skip, fail, nofill or player (default player; headless, finish)"},
    {"--record", "FILE", "record the run to FILE: its seed, level and frames, the saved values it read, every input event"},
    {"--replay", "FILE", "play a recording back, with its seed, level and frames, on a copy of the save it read"},
    {"--assets", "DIR", "read sprites and levels from DIR (default $FORTRESS_ASSETS, else found beside the executable)"},
};

// The match is exact and case-sensitive. The pointer leads into the constant table, so callers may
// keep it; nullptr means the name is unknown.
const Flag* FindFlag(std::string_view name) {
  for (const Flag& flag : kFlags)
    if (flag.name == name) return &flag;
  return nullptr;
}

// Whole-string decimal integer in [low, high]; no sign other than a leading '-', no spaces.
template <class T>
std::optional<T> ParseInteger(std::string_view text, long long low, long long high) {
  // Parsing into long long lets the range test run before the cast to T: a seed of 4294967296 is
  // refused by the upper bound instead of wrapping to 0.
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is not part of the number, so ptr != end is what
  // refuses "12x". Digits too long for long long set ec.
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return static_cast<T>(value);
}

bool EndsWithPng(std::string_view path) {
  constexpr std::string_view kSuffix = ".png";
  // A bare ".png" has no name before the suffix and is refused; "a.png" is the shortest form that
  // passes.
  if (path.size() <= kSuffix.size()) return false;
  std::string_view tail = path.substr(path.size() - kSuffix.size());
  // Only the path's side is lowered, so "shot.PNG" passes and kSuffix must stay in lower case. The
  // cast matters because tolower is undefined for negative char values.
  return std::equal(tail.begin(), tail.end(), kSuffix.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Stores one flag's value; returns an error text, empty when the value is good.
std::string Apply(CommandLine& line, std::string_view name, std::string_view value) {
  if (name == "--help") {
    line.help = true;
  } else if (name == "--version") {
    line.version = true;
  } else if (name == "--headless") {
    line.headless = true;
  } else if (name == "--autoplay") {
    line.autoplay = true;
    // Set again on each use, so that "--autoplay=casual --autoplay" ends as the expert: the last
    // flag wins.
    line.autoplaySkill = autoplay::AutoPlayer::Skill::Expert;
    // Empty here means no '=' was given, since Parse has already refused "--autoplay=".
    if (!value.empty()) {
      auto skill = autoplay::AutoPlayer::SkillNamed(value);
      if (!skill) return "--autoplay takes expert, casual or novice, not " + Quoted(value);
      line.autoplaySkill = *skill;
    }
  } else if (name == "--autoplay-archers") {
    // Cleared first, so a repeated flag replaces the earlier list instead of adding to it.
    line.autoplayArchers.clear();
    // The <= gives an empty last item its own turn: in "Archer," (7 characters) the second turn
    // starts at 7, finds an empty type and refuses the list. An empty value is refused the same
    // way on the first turn.
    for (size_t from = 0; from <= value.size();) {
      // With no comma left, find returns npos, and min turns that into the end of the text.
      const size_t comma = std::min(value.find(',', from), value.size());
      const std::string_view type = value.substr(from, comma - from);
      if (type.empty()) return "--autoplay-archers needs archer types joined by commas, not " + Quoted(value);
      line.autoplayArchers.emplace_back(type);
      from = comma + 1;
    }
  } else if (name == "--shop") {
    if (value != "cheapest") return "--shop takes cheapest, not " + Quoted(value);
    line.shop = std::string(value);
  } else if (name == "--random-presses") {
    auto speed = ParseInteger<int>(value, 1, 2);
    if (!speed) return "--random-presses needs the game speed, 1 or 2, not " + Quoted(value);
    line.randomPresses = *speed;
  } else if (name == "--frames") {
    auto frames = ParseInteger<int>(value, 0, std::numeric_limits<int>::max());
    if (!frames) return "--frames needs a whole number of frames, 0 or more, not " + Quoted(value);
    line.frames = *frames;
    // Tells an explicit "--frames 600" from the default of 600, which the number alone cannot.
    line.framesGiven = true;
  } else if (name == "--seed") {
    auto seed = ParseInteger<uint32_t>(value, 0, std::numeric_limits<uint32_t>::max());
    if (!seed) return "--seed needs a whole number from 0 to 4294967295, not " + Quoted(value);
    line.seed = *seed;
  } else if (name == "--level") {
    auto level = ParseInteger<int>(value, 1, std::numeric_limits<int>::max());
    if (!level) return "--level needs a level number, 1 or more, not " + Quoted(value);
    line.level = *level;
  } else if (name == "--data-dir") {
    if (value.empty()) return "--data-dir needs a folder";
    line.dataDir = std::string(value);
  } else if (name == "--levels") {
    if (value.empty()) return "--levels needs a file";
    line.levels = std::string(value);
  } else if (name == "--trace") {
    if (value.empty()) return "--trace needs a file";
    line.trace = std::string(value);
  } else if (name == "--ads") {
    auto outcome = rt::LocalAdSettings::OutcomeNamed(value);
    if (!outcome) return "--ads needs finish, skip, fail, nofill or player, not " + Quoted(value);
    line.ads = *outcome;
  } else if (name == "--record") {
    if (value.empty()) return "--record needs a file";
    line.record = std::string(value);
  } else if (name == "--replay") {
    if (value.empty()) return "--replay needs a file";
    line.replay = std::string(value);
  } else if (name == "--assets") {
    if (value.empty()) return "--assets needs a folder";
    line.assetDir = std::string(value);
  } else if (name == "--window") {
    const size_t x = value.find('x');
    // Without the npos test a plain "800" would pass as 800x800, because npos + 1 wraps to 0 and
    // both substr calls would return the whole text.
    auto width = x == std::string_view::npos ? std::nullopt : ParseInteger<int>(value.substr(0, x), 64, 8192);
    auto height = x == std::string_view::npos ? std::nullopt : ParseInteger<int>(value.substr(x + 1), 64, 8192);
    // Both sides are checked before either is stored, so a bad size never changes just one of
    // them. "800x360x2" fails here, as its height part is "360x2".
    if (!width || !height) return "--window needs a size such as 800x360, 64 to 8192 pixels each, not " + Quoted(value);
    line.windowWidth = *width;
    line.windowHeight = *height;
  } else if (name == "--screenshot") {
    if (!EndsWithPng(value)) return "--screenshot needs a file name ending in .png, not " + Quoted(value);
    line.screenshot = std::string(value);
  }
  return {};
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string_view>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    // Unset and empty differ: "--trace" has no value yet and may take the next argument, while
    // "--trace=" has an empty one, which Apply refuses.
    std::optional<std::string_view> value;
    // Only the first '=' splits, so "--trace=a=b" names the file "a=b". An argument without the
    // leading dashes stays whole and fails the lookup below.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    const Flag* flag = FindFlag(name);
    if (!flag) {
      line.error = "unknown flag " + Quoted(arg);
      return line;
    }
    // The next argument is left alone here: in "--autoplay casual" the word "casual" gets its own
    // turn and is refused as an unknown flag.
    if (flag->optionalValue) {
      if (value && value->empty()) {
        line.error = std::string(name) + " needs a value after '=': " + std::string(name) + std::string(flag->value);
        return line;
      }
    } else if (flag->value.empty()) {
      if (value) {
        line.error = std::string(name) + " takes no value";
        return line;
      }
    } else if (!value) {
      // A following flag is never taken as the value: "--frames --headless" is a mistake.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        line.error = std::string(name) + " needs a value: " + std::string(name) + " " + std::string(flag->value);
        return line;
      }
      // Moves i past the value so the loop does not read it as a flag. Only a leading "--" blocks
      // this form: "--seed -5" does reach Apply, which refuses it by range, and a file name
      // starting with "--" can still be given after '='.
      value = args[++i];
    }
    // Overwrites the error on each turn, which loses nothing because the loop leaves at the first
    // one that is not empty.
    line.error = Apply(line, name, value.value_or(std::string_view{}));
    if (!line.ok()) return line;
  }
  // A replay's input is the recording's; a built-in player pressing as well would make
  // another run.
  if (!line.replay.empty() && line.autoplay) line.error = "--replay plays recorded input; --autoplay cannot join it";
  // These checks follow the loop so that the order of the flags does not matter. They assign
  // without returning, so the last one that fails gives the text: --replay with --shop but no
  // --headless reports the replay conflict.
  if (!line.replay.empty() && line.randomPresses > 0)
    line.error = "--replay plays recorded input; --random-presses cannot join it";
  if (!line.shop.empty() && (!line.headless || !line.level))
    line.error = "--shop visits the shop before a level: it needs --headless and --level";
  if (!line.replay.empty() && !line.shop.empty())
    line.error = "--replay plays on the recorded save; --shop cannot join it";
  if (!line.autoplayArchers.empty() && !line.autoplay && line.shop.empty())
    line.error = "--autoplay-archers limits the built-in player or the shop visit: it needs --autoplay or --shop";
  // Headless, nobody could close the advert, and its pause would hold the run for good.
  if (line.headless && line.ads == rt::LocalAdSettings::Outcome::Player)
    line.error = "--ads player needs the window: headless, nobody closes the advert";
  return line;
}

// Skips argv[0], the program's name. The views borrow the argv strings only during the call, as
// the result keeps its own copies.
CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

std::string CommandLine::Usage() {
  std::ostringstream out;
  out << "usage: fortress [flags]\n";
  for (const Flag& flag : kFlags) {
    std::string left = std::string(flag.name);
    if (flag.optionalValue)
      left += "[" + std::string(flag.value) + "]";
    else if (!flag.value.empty())
      left += " " + std::string(flag.value);
    // Worked widths, not counting the two leading spaces: "--frames N" is 10 long and gets 14
    // spaces, while "--autoplay-archers TYPES" is 24 long and gets two, pushing its help text to
    // 26.
    out << "  " << left;
    // The help column at 24, or two spaces after a longer flag.
    for (size_t pad = left.size(); pad < std::max<size_t>(24, left.size() + 2); ++pad) out << ' ';
    out << flag.help << '\n';
  }
  return out.str();
}

}  // namespace app
