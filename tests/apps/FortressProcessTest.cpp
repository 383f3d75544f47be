// Runs the built `fortress` executable as a user would, so the wiring of main (exit codes,
// which stream gets what, the data folder) is checked, not only the parser.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/SaveLock.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the pipe cannot be opened, and is -1 too when the command did not exit normally,
  // so neither can pass for an exit code of 0 or 2.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Gives each test a folder of its own under the test temp directory and a Run() that starts the
// executable through the shell. Tests put the save folder, the traces and their own level files in
// that folder, so nothing outlives the test.
class FortressProcessTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folders. The
  // folder is emptied first because an earlier process with the same id may have left one behind.
  FortressProcessTest() : folder_(fs::path(::testing::TempDir()) / ("fortress_process_" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~FortressProcessTest() override { fs::remove_all(folder_); }

  // Arguments are single-quoted for the shell; the tests pass none with a quote in them.
  Outcome Run(const std::string& args, const std::string& environment = "") {
    // popen hands back standard output alone, so standard error goes to a file and is read once
    // the command has ended. The next Run() overwrites that file.
    const fs::path errFile = folder_ / "stderr.txt";
    // The environment text is pasted straight in front of the quoted program path as shell
    // assignments, so it must end with a space. Without one, the last assignment would swallow the
    // path.
    const std::string command =
        environment + "'" + std::string(FORTRESS_BINARY_DIR) + "/apps/fortress/fortress' " + args + " 2>'" + errFile.string() + "'";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    // Reads until fread returns 0, at the end of the output. This must come before pclose: a child
    // that fills the pipe would otherwise wait for a reader while the test waits for the child.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code; the code can be taken out only when the
    // command exited normally.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errStream(errFile);
    outcome.err.assign(std::istreambuf_iterator<char>(errStream), {});
    return outcome;
  }

  // The result already carries its shell quotes, so it belongs in a command line only. Checks on
  // the file system use folder_ / "save" instead.
  std::string DataDir() const { return "'" + (folder_ / "save").string() + "'"; }

  fs::path folder_;
};

TEST_F(FortressProcessTest, HeadlessRunPrintsItsSummaryAndSavesInTheGivenFolder) {
  Outcome run = Run("--headless --frames 120 --seed 7 --data-dir " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The whole line is compared, so a change to the summary's wording must be made here too. At 60
  // frames a second, 120 frames are 2.00 s.
  EXPECT_EQ(run.out, "headless run: 120 frames, 2.00 s of game time, 0 objects, 0 errors, 0 warnings\n");
  ASSERT_TRUE(fs::is_directory(folder_ / "save")) << run.err;
  EXPECT_FALSE(fs::is_empty(folder_ / "save"));
}

// Two games on one save wrote over each other's progress. A second one says so plainly, in the
// window as headless, ends with its own code and leaves the save alone.
TEST_F(FortressProcessTest, ASecondGameOnTheSameSaveSaysSoAndLeavesTheSaveAlone) {
  const fs::path save = folder_ / "save" / "save.db";
  fs::create_directories(save.parent_path());
  rt::SaveLock::Outcome outcome = rt::SaveLock::Outcome::Failed;
  std::string why;
  std::unique_ptr<rt::SaveLock> running = rt::SaveLock::Take(save.string(), &outcome, &why);
  ASSERT_NE(running, nullptr) << why;
  const std::string window = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software ";
  for (const auto& [args, environment] : {std::pair<std::string, std::string>{"--headless --level 1 --frames 5", ""},
                                          {"--frames 3", window}}) {
    SCOPED_TRACE(args);
    Outcome run = Run(args + " --data-dir " + DataDir(), environment);
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    EXPECT_NE(run.err.find("the game is already running with the save '" + save.string() + "'"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(save)) << "the save is not touched";
  }
  running.reset();
  Outcome run = Run("--headless --level 1 --frames 5 --data-dir " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(save));
}

TEST_F(FortressProcessTest, AHeadlessLevelRunCappedByFramesReportsTheLevelUnfinished) {
  Outcome run = Run("--headless --level 2 --frames 120 --data-dir " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The 120 frames are over before an enemy has come, hence 0/0 killed and a fortress at full
  // health.
  EXPECT_EQ(run.out, "level 2: unfinished, 0 stars, fortress 1000/1000, 0/0 enemies killed, 2.0 s of game time, "
                     "0 errors, 0 warnings\n")
      << run.err;
}

// A level the level file does not have would be won at once, with no enemy, and saved.
TEST_F(FortressProcessTest, ALevelTheLevelFileDoesNotHaveIsRefusedAndNothingIsWon) {
  // 31 is the first number past the 30 levels in the file, and 1000 is far past them.
  for (const char* level : {"31", "1000"}) {
    Outcome run = Run(std::string("--headless --level ") + level + " --data-dir " + DataDir());
    EXPECT_EQ(run.out, std::string("level ") + level + ": unfinished, 0 stars, fortress 0/0, 0/0 enemies killed, "
                       "0.0 s of game time, 1 errors, 0 warnings\n") << run.err;
    EXPECT_NE(run.err.find(std::string("There is no level ") + level + ": the level file has 30 levels"),
              std::string::npos) << run.err;
  }
}

TEST_F(FortressProcessTest, TraceFileEndsWithItsEndLine) {
  const fs::path trace = folder_ / "run.jsonl";
  Outcome run = Run("--headless --level 1 --frames 30 --trace '" + trace.string() + "' --data-dir " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  // rfind with position 0 can match only at the very start, so this asks whether the line begins
  // with frame 30, the cap given on the command line.
  EXPECT_EQ(last.rfind(R"({"f":30,"t":)", 0), 0u) << last;
  EXPECT_NE(last.find(R"("ev":"end")"), std::string::npos) << last;
}

TEST_F(FortressProcessTest, TheAssetFolderComesFromTheFlagThenTheEnvironment) {
  // This folder exists but holds nothing, so the failure comes from reading levels.json. The last
  // run below names a folder that does not exist, which gives a different message.
  const fs::path empty = folder_ / "no-assets";
  fs::create_directories(empty);
  const std::string level = "--headless --level 1 --frames 2 --data-dir " + DataDir();
  const std::string emptyInEnvironment = "FORTRESS_ASSETS='" + empty.string() + "' ";

  Outcome fromEnvironment = Run(level, emptyInEnvironment);
  EXPECT_NE(fromEnvironment.err.find((empty / "levels.json").string() + ": cannot be read"), std::string::npos)
      << fromEnvironment.err;
  // The leading space matters: without it "10 errors" would also contain "0 errors".
  EXPECT_EQ(fromEnvironment.out.find(" 0 errors"), std::string::npos) << fromEnvironment.out;

  // The environment still points at the empty folder, so a run without errors shows that the flag
  // was preferred.
  Outcome flagWins = Run(level + " --assets '" + std::string(FORTRESS_ASSET_DIR) + "'", emptyInEnvironment);
  EXPECT_EQ(flagWins.exitCode, 0) << flagWins.err;
  EXPECT_NE(flagWins.out.find(", 0 errors, 0 warnings"), std::string::npos) << flagWins.out << flagWins.err;

  Outcome missing = Run("--headless --frames 1 --assets '" + (folder_ / "nowhere").string() + "' --data-dir " + DataDir());
  EXPECT_NE(missing.err.find("Assets: no folder " + (folder_ / "nowhere").string()), std::string::npos) << missing.err;
}

// The three data files share one policy: a bad one is named in one short error and the
// level does not start (no built-in stand-in for any of them).
TEST_F(FortressProcessTest, ABadDataFileStopsTheLevelBeforeItStarts) {
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  for (const char* bad : {"levels.json", "economy.json", "powers.json"}) {
    SCOPED_TRACE(bad);
    const fs::path assets = folder_ / (std::string("assets-") + bad);
    fs::create_directories(assets);
    for (const fs::directory_entry& entry : fs::directory_iterator(FORTRESS_ASSET_DIR))
      if (entry.path().filename() != bad) fs::create_symlink(entry.path(), assets / entry.path().filename());
    std::ofstream(assets / bad) << deep;
    Outcome run = Run("--headless --level 1 --frames 2 --assets '" + assets.string() + "' --data-dir " + DataDir());
    EXPECT_EQ(run.out, "level 1: unfinished, 0 stars, fortress 0/0, 0/0 enemies killed, 0.0 s of game time, 1 errors, "
                       "0 warnings\n") << run.err;
    EXPECT_NE(run.err.find((assets / bad).string() + ": nests lists and objects more than 32 deep"), std::string::npos)
        << run.err;
  }
}

// A path the run reads or writes that is no regular file stops the run at once with what it
// is (a FIFO is never waited on: an ordinary open of one with nobody at the other end never
// returns), and output that a write fails to keep ends the run with exit code 1, not 0.
TEST_F(FortressProcessTest, AnOutputOrReplayPathThatCannotServeEndsTheRunSayingWhy) {
  const fs::path fifo = folder_ / "fifo.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string level = "--headless --level 1 --frames 30 --data-dir " + DataDir();
  const struct {
    std::string args;
    std::string error;
  } refused[] = {
      {level + " --trace '" + fifo.string() + "'", "fortress: --trace " + fifo.string() + ": is a FIFO, not a regular file\n"},
      {level + " --record '" + fifo.string() + "'", "fortress: --record " + fifo.string() + ": is a FIFO, not a regular file\n"},
      {level + " --record /dev/full", "fortress: --record /dev/full: is a character device, not a regular file\n"},
      {level + " --trace /dev/full", "fortress: --trace /dev/full: is a character device, not a regular file\n"},
      {"--screenshot '" + fifo.string() + "'", "fortress: --screenshot " + fifo.string() + ": is a FIFO, not a regular file\n"},
      {"--headless --replay '" + fifo.string() + "'", "fortress: " + fifo.string() + ": is a FIFO, not a regular file\n"},
      {"--headless --replay '" + folder_.string() + "'", "fortress: " + folder_.string() + ": is a folder, not a regular file\n"},
      {level + " --trace '" + (folder_ / "none" / "t.jsonl").string() + "'",
       "fortress: --trace " + (folder_ / "none" / "t.jsonl").string() + ": cannot be written (No such file or directory)\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.args);
    Outcome run = Run(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, "");
  }
  // A file size limit makes the writes fail as a full disk would (the signal it sends is
  // ignored, so the write returns the error). Replayed, so that the save is not written.
  const std::string recording = (folder_ / "run.rec").string();
  // Random presses make the recording and its replay's trace several kilobytes long.
  ASSERT_EQ(Run("--headless --level 1 --frames 600 --random-presses 1 --data-dir " + DataDir() + " --record '" + recording + "'")
                .exitCode,
            0);
  const std::string limit = "trap '' XFSZ; ulimit -f 1; ";  // 512 bytes, enough for the message on stderr
  for (const char* flag : {"--trace", "--record"}) {
    const std::string cut = (folder_ / "cut").string();
    Outcome run = Run("--headless --replay '" + recording + "' " + flag + " '" + cut + "'", limit);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_EQ(run.err, std::string("fortress: ") + flag + " " + cut + ": cannot be written (File too large); the " +
                           (flag == std::string("--trace") ? "trace" : "recording") + " is not whole\n");
  }
}

TEST_F(FortressProcessTest, AWindowedRunSavesTheRequestedFrameAsAPicture) {
  // The test environment draws with SDL's offscreen driver; a desktop would show the window.
  const fs::path picture = folder_ / "frame.png";
  Outcome run = Run("--screenshot '" + picture.string() + "' --frames 5 --data-dir " + DataDir(),
                    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("screenshot saved"), std::string::npos) << run.out << run.err;
  ASSERT_TRUE(fs::exists(picture)) << run.err;
  // Existence alone would also hold for an empty or cut-off file, so a minimum size in bytes is
  // asked for as well.
  EXPECT_GT(fs::file_size(picture), 1000u);
}

// --frames ends a window run too; its start's steps are traced once, when the audio device
// (looked for once the first frame is drawn) is opened or at the end of a shorter run, each
// after the one before (a step timed from the wrong origin, or marked out of order, shows).
TEST_F(FortressProcessTest, AWindowedRunEndsAfterItsFramesAndTracesTheStepsOfItsStart) {
  const fs::path trace = folder_ / "start.jsonl";
  Outcome run = Run("--frames 3 --trace '" + trace.string() + "' --data-dir " + DataDir(),
                    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software ");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("Start-up, ms since the process started: main "), std::string::npos) << run.err;
  std::ifstream in(trace);
  std::vector<std::string> startups;
  std::string line, last;
  for (; std::getline(in, line); last = line)
    if (line.find(R"("ev":"startup")") != std::string::npos) startups.push_back(line);
  EXPECT_EQ(last.rfind(R"({"f":3,)", 0), 0u) << last;
  ASSERT_EQ(startups.size(), 1u);
  ASSERT_EQ(startups[0].rfind(R"({"f":)", 0), 0u) << startups[0];
  const int frame = std::stoi(startups[0].substr(5));
  EXPECT_GE(frame, 1) << startups[0];
  EXPECT_LE(frame, 3) << startups[0];
  double previous = 0.0;
  for (const char* step : {"main_ms", "assets_ms", "store_ms", "video_ms", "window_ms", "renderer_ms", "content_ms",
                           "scene_ms", "first_frame_ms", "audio_ms"}) {
    const size_t at = startups[0].find(std::string("\"") + step + "\":");
    ASSERT_NE(at, std::string::npos) << step << " in " << startups[0];
    const double ms = std::stod(startups[0].substr(at + std::string(step).size() + 3));
    EXPECT_GE(ms, previous) << step << " in " << startups[0];
    previous = ms;
  }
  EXPECT_GT(previous, 0.0);
  EXPECT_LT(previous, 60000.0);
}

TEST_F(FortressProcessTest, BadCommandLinesExitWithTwoAndTheUsageOnStderr) {
  // --data-dir is added after each of these, so the bare "--frames" is followed by another flag
  // and must be refused for lacking a value, not read "--data-dir" as its number.
  for (const char* args : {"--bogus", "--frames -3", "--frames", "--seed abc", "--headless stray"}) {
    Outcome run = Run(std::string(args) + " --data-dir " + DataDir());
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_NE(run.err.find("usage: fortress"), std::string::npos) << args << ": " << run.err;
  }
  // A refused command line never gets as far as creating the save folder.
  EXPECT_FALSE(fs::exists(folder_ / "save"));
}

TEST_F(FortressProcessTest, HelpListsEveryFlagAndVersionNamesTheBuild) {
  Outcome help = Run("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag : {"--help", "--version", "--headless", "--frames N", "--seed S", "--data-dir DIR",
                           "--screenshot FILE.png", "--autoplay[=SKILL]", "--level N", "--levels FILE", "--trace FILE",
                           "--assets DIR", "--random-presses SPEED", "--shop RULE", "--autoplay-archers TYPES"}) {
    EXPECT_NE(help.out.find(std::string("\n  ") + flag + " "), std::string::npos) << flag;
  }
  Outcome version = Run("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("fortress ") + FORTRESS_VERSION + "\n");
}


// ---- Whole levels, read from the trace -----------------------------------------------------

std::vector<std::string> ReadLines(const fs::path& file) {
  // A file that cannot be opened gives an empty list and no error, so callers have to check that
  // they found the lines they need.
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The number after "key": in a trace line (the trace writes no spaces).
double Field(const std::string& line, const std::string& key) {
  // The quotes and the colon are part of the search, so "t" does not match inside "total". A
  // missing key gives -1. In {"f":30,"t":0.5} the text "t": is 1 + 3 characters long, and stod
  // reads 0.5 and stops at the brace.
  const size_t at = line.find("\"" + key + "\":");
  return at == std::string::npos ? -1.0 : std::stod(line.substr(at + key.size() + 3));
}

TEST_F(FortressProcessTest, EnemiesOfAGroupAreReleasedRatePlusATenthApartFromTheLevelsStart) {
  // The test writes its own level, one group of five enemies, so the times below do not depend on
  // the shipped levels.
  const fs::path levels = folder_ / "levels.json";
  std::ofstream(levels) << R"({"levels": [{"level": 1, "defaultExp": 100, "backgroundSprite": "Background1",
      "Waves": [{"wait": 3, "enemySpawns": [{"enemy": "EnemySoldier", "wait": 3, "numberEnemy": 5, "rate": 1}]}]}]})";
  const fs::path trace = folder_ / "run.jsonl";
  // 720 frames are 12 s of game time, enough to take in the last release at 10.5 s.
  Outcome run = Run("--headless --level 1 --frames 720 --levels '" + levels.string() + "' --trace '" + trace.string() +
                    "' --data-dir " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(", 0 errors, 0 warnings"), std::string::npos) << run.out;
  double start = -1.0;
  std::vector<std::string> releases;
  for (const std::string& line : ReadLines(trace)) {
    if (line.find(R"("ev":"level_start")") != std::string::npos) start = Field(line, "t");
    if (line.find(R"("ev":"release")") != std::string::npos) releases.push_back(line);
  }
  ASSERT_GE(start, 0.0) << "no level_start line";
  ASSERT_EQ(releases.size(), 5u);
  // The wave's wait of 3 s and the group's wait of 3 s make 6 s, and the first enemy follows 0.1 s
  // later, at 6.1. Each later one comes rate + 0.1 = 1.1 s after the one before: 7.2, 8.3, 9.4 and
  // 10.5.
  const double expected[] = {6.1, 7.2, 8.3, 9.4, 10.5};
  for (size_t i = 0; i < releases.size(); ++i) {
    // Waits end on the first frame at or after their time: within one headless frame.
    EXPECT_NEAR(Field(releases[i], "t") - start, expected[i], 1.0 / 60.0 + 1e-3) << releases[i];
    // The count sent with a release includes the enemy just released, so it runs from 1 to 5, not
    // from 0 to 4.
    EXPECT_EQ(Field(releases[i], "current"), static_cast<double>(i + 1)) << "the HUD is told " << i + 1 << "/5";
    EXPECT_EQ(Field(releases[i], "total"), 5.0);
  }
}

TEST_F(FortressProcessTest, TheSameSeedGivesTheSameTraceLineForLine) {
  const fs::path first = folder_ / "first.jsonl";
  const fs::path second = folder_ / "second.jsonl";
  for (const fs::path& trace : {first, second}) {
    fs::remove_all(folder_ / "save");  // each run from a fresh save
    Outcome run = Run("--headless --level 3 --seed 11 --frames 2400 --trace '" + trace.string() + "' --data-dir " + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  const std::vector<std::string> a = ReadLines(first);
  const std::vector<std::string> b = ReadLines(second);
  // Two empty traces would be equal as well, so the comparison means something only once there are
  // lines to compare.
  ASSERT_GT(a.size(), 20u);
  EXPECT_EQ(a, b);
  // The archers on the wall stop this level's enemies before they reach the fortress: the
  // run shows their hits and the deaths instead of fortress hits.
  for (const char* event : {"level_start", "state", "wave", "spawn", "release", "hit", "death", "end"})
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [event](const std::string& line) {
      return line.find(std::string("\"ev\":\"") + event + "\"") != std::string::npos;
    })) << event;
}

TEST_F(FortressProcessTest, RandomPressesKeepTheSpeedAskedForPauseResumeAndStayInTheLevel) {
  const fs::path trace = folder_ / "run.jsonl";
  Outcome run = Run("--headless --level 2 --seed 5 --frames 3600 --random-presses 2 --trace '" + trace.string() +
                    "' --data-dir " + DataDir());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> pressed;
  int toDouble = 0;
  int scenes = 0;
  for (const std::string& line : ReadLines(trace)) {
    if (line.find(R"("ev":"press")") != std::string::npos) {
      const size_t on = line.find(R"("on":")");
      // The search text "on":" is 6 characters long, so the name starts at on + 6 and runs up to
      // the next quote. For "on":"PauseButton" this stores PauseButton.
      pressed.push_back(line.substr(on + 6, line.find('"', on + 6) - on - 6));
    }
    if (line.find(R"("ev":"speed")") != std::string::npos && Field(line, "to") == 2.0) ++toDouble;
    if (line.find(R"("ev":"scene")") != std::string::npos) ++scenes;
  }
  EXPECT_GE(toDouble, 1) << "the speed toggle was pressed to double speed";
  // Finds the first press of a button by name, or the end of the list if it was not pressed.
  const auto at = [&pressed](const char* name) { return std::find(pressed.begin(), pressed.end(), name); };
  // Must stop the test when there was no pause, because the next line steps on from the position
  // found.
  ASSERT_NE(at("PauseButton"), pressed.end());
  EXPECT_EQ(*std::next(at("PauseButton")), "ResumeButton") << "the next press after a pause resumes";
  for (const char* never : {"HomeButton", "MenuButton", "RestartButton"}) EXPECT_EQ(at(never), pressed.end()) << never;
  // The one scene line is the loading of the level itself; a second would mean the run had gone
  // elsewhere.
  EXPECT_EQ(scenes, 1) << "the run stayed in its level";
  EXPECT_GT(pressed.size(), 50u);

  // Beside the built-in player they only keep the speed and pause; the player still plays.
  Outcome played = Run("--headless --level 2 --seed 5 --frames 3600 --autoplay --random-presses 2 --trace '" +
                       trace.string() + "' --data-dir " + DataDir(), "FORTRESS_AUTOPLAY_LOG=1 ");
  ASSERT_EQ(played.exitCode, 0) << played.err;
  // A set, because only which buttons were pressed matters here, not how often or in what order.
  std::set<std::string> ours;
  for (const std::string& line : ReadLines(trace)) {
    if (line.find(R"("ev":"press")") == std::string::npos) continue;
    const size_t on = line.find(R"("on":")");
    ours.insert(line.substr(on + 6, line.find('"', on + 6) - on - 6));
  }
  // The comparison is exact, so the built-in player's own presses must not appear as press lines
  // in the trace. They are looked for on standard error instead, where FORTRESS_AUTOPLAY_LOG=1 has
  // them written.
  EXPECT_EQ(ours, (std::set<std::string>{"PauseButton", "ResumeButton", "SpeedButton"}));
  EXPECT_NE(played.err.find("autoplay frame"), std::string::npos) << "the built-in player pressed nothing";
}

TEST_F(FortressProcessTest, ALevelRunReachesItsEndAndSaysHowItWent) {
  const fs::path trace = folder_ / "won.jsonl";
  // No --frames is given: the run has to end by itself once the level is over.
  Outcome run = Run("--headless --level 1 --trace '" + trace.string() + "' --data-dir " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("level 1: victory, 3 stars, ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(", 0 errors, 0 warnings\n"), std::string::npos) << run.out << run.err;

  // Stopped a few frames after the win, before the panel has counted its stars out: the line
  // still names the stars the level earned.
  double won = -1;
  for (const std::string& line : ReadLines(trace))
    if (line.find(R"("ev":"victory")") != std::string::npos) won = Field(line, "f");
  // won is still -1 if the trace has no victory line, and the frame cap worked out below would
  // then be meaningless.
  ASSERT_GT(won, 0);
  // The save folder is a new one, so the first run's win, saved in the other folder, cannot affect
  // this run.
  Outcome capped = Run("--headless --level 1 --frames " + std::to_string(static_cast<int>(won) + 5) + " --data-dir '" +
                       (folder_ / "capped").string() + "'");
  EXPECT_EQ(capped.out.rfind("level 1: victory, 3 stars, ", 0), 0u) << capped.out;
}

// A level left after its end (a replayed press on the victory panel's home button) still
// reports how it ended, not an unfinished level of no fortress.
TEST_F(FortressProcessTest, ALevelLeftAfterItsEndStillReportsHowItEnded) {
  const fs::path recording = folder_ / "home.rec";
  {
    std::ofstream out(recording);
    out << R"({"recording":1,"settings":{"autoplay":"0","frames":"3000","frames_given":"1","level":"1",)"
        << R"("levels":"","mode":"headless","save_failing":"0","seed":"1"}})" << '\n';
    // Presses where the panel's home button shows, every few frames around the time it does.
    for (int f = 2400; f < 2990; f += 10)
      out << R"({"f":)" << f << R"(,"ev":"down","p":0,"x":490,"y":166})" << '\n'
          << R"({"f":)" << f + 2 << R"(,"ev":"up","p":0,"x":490,"y":166})" << '\n';
    out << R"({"frames":3000})" << '\n';
  }
  const fs::path trace = folder_ / "home.jsonl";
  Outcome run = Run("--headless --replay '" + recording.string() + "' --trace '" + trace.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int menus = 0;
  for (const std::string& line : ReadLines(trace))
    if (line.find(R"("ev":"scene","name":"Menu")") != std::string::npos) ++menus;
  ASSERT_EQ(menus, 1) << "the press left the level";
  EXPECT_EQ(run.out.rfind("level 1: victory, 3 stars, fortress 1000/1000, ", 0), 0u) << run.out;
}

TEST_F(FortressProcessTest, AOneLevelRunEndsWithoutAnInterstitialWhetherOrNotOneIsReady) {
  // An interstitial comes at most at every third level end, once the player leaves the
  // result panel: the same lost level, with and without an advert ready, runs the same
  // frames in the same game time and writes no advert line.
  struct AdRun {
    const char* ads;
    double frames = 0;
    double time = 0;
  };
  AdRun runs[] = {{"finish"}, {"nofill"}};
  for (AdRun& r : runs) {
    fs::remove_all(folder_ / "save");
    const fs::path trace = folder_ / (std::string(r.ads) + ".jsonl");
    Outcome run = Run(std::string("--headless --level 1 --ads ") + r.ads + " --trace '" + trace.string() +
                      "' --data-dir " + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int ads = 0;
    bool ended = false;
    for (const std::string& line : ReadLines(trace)) {
      if (line.find(R"("ev":"ad")") != std::string::npos) ++ads;
      if (line.find(R"("ev":"game_over")") != std::string::npos || line.find(R"("ev":"victory")") != std::string::npos)
        ended = true;
      if (line.find(R"("ev":"end")") != std::string::npos) {
        r.frames = Field(line, "f");
        r.time = Field(line, "t");
      }
    }
    EXPECT_TRUE(ended) << r.ads;
    EXPECT_EQ(ads, 0) << r.ads;
  }
  EXPECT_EQ(runs[0].time, runs[1].time);
  EXPECT_EQ(runs[0].frames, runs[1].frames);
}

}  // namespace
