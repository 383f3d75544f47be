#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "platform/ads/LocalAdSettings.h"

namespace app {

/// The flags of the `fortress` executable, read once at start. Every field holds its default
/// until a flag sets it; a flag given twice keeps the last value.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  /// Frames a headless run lasts; a level run lasts until the level ends, these frames
  /// capping it only when --frames is given.
  int frames = 600;
  bool framesGiven = false;
  uint32_t seed = 1;
  /// Folder of the save file; empty means the user's data folder.
  std::string dataDir;
  /// Folder of the game's assets; empty means $FORTRESS_ASSETS or the folder found beside
  /// the executable.
  std::string assetDir;
  /// Where to write a picture of the last frame; empty means none.
  std::string screenshot;
  /// Size of the window in pixels; the game's 1280 x 720 by default. A smaller or narrower one
  /// shows the game as a phone's screen would.
  int windowWidth = 1280;
  int windowHeight = 720;
  bool autoplay = false;
  /// How well the built-in player plays: `--autoplay=casual`; `--autoplay` alone is the expert.
  autoplay::AutoPlayer::Skill autoplaySkill = autoplay::AutoPlayer::Skill::Expert;
  /// The archer types (IDs of the economy) the built-in player places, and whose steps the
  /// shop visit buys; empty means every type.
  std::vector<std::string> autoplayArchers;
  /// How a headless level run spends the save's coins in the shop before the level; empty
  /// means it does not visit the shop. The one rule is "cheapest".
  std::string shop;
  /// Game speed (1 or 2) of random presses standing in for a player in a headless run;
  /// 0 means none.
  int randomPresses = 0;
  /// Level to enter directly (1 is the first); unset means start at the splash scene.
  std::optional<int> level;
  /// Level data file to read instead of the shipped one; empty means the shipped one.
  std::string levels;
  /// Where to write the event trace (one JSON object per line); empty means no trace.
  std::string trace;
  /// How the stand-in adverts end; unset means the person decides with a window, and every
  /// advert runs to its end headless.
  std::optional<rt::LocalAdSettings::Outcome> ads;
  /// Where to record the run (seed, flags, saved values read, input by frame); empty means none.
  std::string record;
  /// A recording to play back instead of reading input; empty means none.
  std::string replay;

  /// Why the arguments were refused; empty when they were accepted.
  std::string error;
  bool ok() const { return error.empty(); }

  /// Reads the arguments after the program name. Flags take their value as the next argument
  /// or after '=' ("--frames 120", "--frames=120"). Parsing stops at the first unknown flag,
  /// missing value or bad value and sets `error`; the caller then shows `Usage()`.
  static CommandLine Parse(const std::vector<std::string_view>& args);
  static CommandLine Parse(int argc, const char* const* argv);

  /// One line per flag, for --help and for the usage message on a bad command line.
  static std::string Usage();
};

}  // namespace app
