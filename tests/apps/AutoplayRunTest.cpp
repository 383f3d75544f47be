// The built-in player through the real executable, headless: it wins the first level of
// each world, and a recorded run of it plays back to the same trace, line for line, although
// the save it started from has changed since (the run earned coins and stars) and the replay
// never opens it. The whole balance table is tools/balance_report.py's job.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/SaveLocation.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
  for (const std::string& line : lines)
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
  return false;
}

class AutoplayRunTest : public ::testing::Test {
 protected:
  AutoplayRunTest() : folder_(fs::path(::testing::TempDir()) / ("fortress_autoplay_" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~AutoplayRunTest() override { fs::remove_all(folder_); }

  // The summary line, and the exit code through `exitCode`; stderr goes to a file.
  std::string Run(const std::string& args, int& exitCode) {
    const std::string command = "'" + std::string(FORTRESS_BINARY_DIR) + "/apps/fortress/fortress' " + args + " 2>'" +
                                (folder_ / "stderr.txt").string() + "'";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
  }

  std::string Path(const char* name) const { return "'" + (folder_ / name).string() + "'"; }

  fs::path folder_;
};

TEST_F(AutoplayRunTest, TheBuiltInPlayerWinsTheFirstLevelAndItsRecordingReplaysToTheSameTrace) {
  // A save that is not the default one: a stronger wall, one double arrow left, some coins.
  {
    auto save = rt::SqliteStore::Open(rt::SaveLocation::SaveFilePath((folder_ / "save").string()));
    ASSERT_NE(save, nullptr);
    save->SetInt("UpgradeStrongWall", 2);
    save->SetInt("ItemDoubleArrow", 1);
    save->SetInt("Coins", 777);
  }
  int recordedExit = -1;
  const std::string recorded = Run("--headless --level 1 --seed 9 --autoplay --data-dir " + Path("save") +
                                       " --record " + Path("run.rec") + " --trace " + Path("recorded.trace"),
                                   recordedExit);
  ASSERT_EQ(recordedExit, 0);
  EXPECT_EQ(recorded.rfind("level 1: victory, 3 stars", 0), 0u) << recorded;
  EXPECT_NE(recorded.find(", 0 errors, 0 warnings"), std::string::npos) << recorded;
  const std::vector<std::string> first = Lines(folder_ / "recorded.trace");
  // The player acted through the interface and the battlefield, from the save it found.
  ASSERT_TRUE(AnyLineHas(first, "\"ev\":\"zone_cast\""));
  ASSERT_TRUE(AnyLineHas(first, "\"ev\":\"level_start\""));
  EXPECT_FALSE(AnyLineHas(first, "\"ev\":\"level_start\"", "\"fortress_max\":1000,")) << "the wall was not read";
  EXPECT_TRUE(AnyLineHas(Lines(folder_ / "run.rec"), "\"saved\":\"UpgradeStrongWall\"", "\"int\":2"));

  int replayExit = -1;
  const std::string replayed = Run("--headless --replay " + Path("run.rec") + " --trace " + Path("replay.trace"), replayExit);
  ASSERT_EQ(replayExit, 0);
  EXPECT_EQ(replayed, recorded);
  const std::vector<std::string> second = Lines(folder_ / "replay.trace");
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "trace line " << i + 1;
}

// One run per world, so the test runner can play them side by side.
class AutoplayWorldTest : public AutoplayRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayWorldTest, TheBuiltInPlayerWinsTheWorldsFirstLevelOnASaveThatBoughtNothing) {
  const int level = GetParam();
  int exitCode = -1;
  const std::string summary =
      Run("--headless --autoplay --seed 1 --level " + std::to_string(level) + " --data-dir " + Path("save"), exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(summary.rfind("level " + std::to_string(level) + ": victory", 0), 0u) << summary;
  EXPECT_NE(summary.find(", 0 errors, 0 warnings"), std::string::npos) << summary;
}

INSTANTIATE_TEST_SUITE_P(LaterWorlds, AutoplayWorldTest, ::testing::Values(11, 21));

}  // namespace
