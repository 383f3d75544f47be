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
  std::string Run(const std::string& args, int& exitCode, const std::string& environment = "") {
    const std::string command = environment + "'" + std::string(FORTRESS_BINARY_DIR) + "/apps/fortress/fortress' " + args + " 2>'" +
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

// With the battery saver the loop runs two frames a pass, drawing one: the level must play out
// the same as at one frame a pass, with the same seed and the same player, line for line of the
// trace, while the run's report shows that it did go by passes of two.
TEST_F(AutoplayRunTest, ALevelPlaysTheSameInPassesOfTwoFramesAsOfOne) {
  struct Played {
    std::string summary;
    std::vector<std::string> trace;
    std::string report;
  };
  auto play = [this](const char* name, bool saver) {
    {
      auto save = rt::SqliteStore::Open(rt::SaveLocation::SaveFilePath((folder_ / name).string()));
      EXPECT_NE(save, nullptr);
      if (save) save->SetInt("BatterySaver", saver ? 1 : 0);
    }
    int exitCode = -1;
    Played played;
    played.summary = Run("--headless --level 1 --seed 4 --autoplay --data-dir " + Path(name) + " --trace " +
                             Path((std::string(name) + ".trace").c_str()),
                         exitCode, "FORTRESS_FRAME_REPORT=1 ");
    EXPECT_EQ(exitCode, 0) << name;
    played.trace = Lines(folder_ / (std::string(name) + ".trace"));
    std::ifstream err(folder_ / "stderr.txt");
    for (std::string line; std::getline(err, line);)
      if (line.find(" passes") != std::string::npos) played.report = line;
    return played;
  };
  const Played full = play("full", false);
  const Played saver = play("saver", true);
  EXPECT_EQ(full.summary.rfind("level 1: victory", 0), 0u) << full.summary;
  EXPECT_EQ(saver.summary, full.summary);
  ASSERT_EQ(saver.trace.size(), full.trace.size());
  for (size_t i = 0; i < full.trace.size(); ++i) ASSERT_EQ(saver.trace[i], full.trace[i]) << "trace line " << i + 1;
  // "N frames in M passes": every frame its own pass at the full rate, two to a pass in the
  // level with the saver (the pass that finds the run over counts, with no frame run in it).
  auto counts = [](const std::string& report, long long& frames, long long& passes) {
    return std::sscanf(report.substr(report.rfind("; ") + 2).c_str(), "%lld frames in %lld passes", &frames,
                       &passes) == 2;
  };
  long long frames = 0;
  long long passes = 0;
  ASSERT_TRUE(counts(full.report, frames, passes)) << full.report;
  EXPECT_NEAR(passes, frames, 1);
  ASSERT_TRUE(counts(saver.report, frames, passes)) << saver.report;
  EXPECT_GT(frames, 1000);
  EXPECT_NEAR(passes, frames / 2, 1);
}

// Before the level the built-in player spends the save's coins in the shop through its
// buttons, each purchase and the visit in the trace; the level then starts on the save as the
// shop left it (a stronger wall). A type the economy does not have stops the run before
// anything is bought.
TEST_F(AutoplayRunTest, TheShopVisitSpendsTheSavesCoinsBeforeTheLevelStarts) {
  const std::string savePath = rt::SaveLocation::SaveFilePath((folder_ / "save").string());
  {
    auto save = rt::SqliteStore::Open(savePath);
    ASSERT_NE(save, nullptr);
    save->SetInt("Coins", 5000);
  }
  int exitCode = -1;
  const std::string unknown = Run("--headless --level 1 --frames 30 --shop=cheapest --autoplay-archers=Wizard "
                                  "--data-dir " + Path("save"), exitCode);
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(unknown, "");
  EXPECT_TRUE(AnyLineHas(Lines(folder_ / "stderr.txt"), "no archer type 'Wizard' in the economy"));
  EXPECT_EQ(rt::SqliteStore::Open(savePath)->GetInt("Coins", 0), 5000) << "nothing was bought";

  // The level starts a second in, after its start panel.
  const std::string summary = Run("--headless --level 1 --frames 90 --shop=cheapest --autoplay-archers=Archer "
                                  "--data-dir " + Path("save") + " --trace " + Path("shop.trace"), exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(summary.find(", 0 errors, 0 warnings"), std::string::npos) << summary;
  const std::vector<std::string> trace = Lines(folder_ / "shop.trace");
  size_t purchases = 0;
  size_t visit = trace.size();
  size_t start = trace.size();
  for (size_t i = 0; i < trace.size(); ++i) {
    const std::string& line = trace[i];
    if (line.find("\"ev\":\"purchase\"") != std::string::npos) {
      ++purchases;
      EXPECT_TRUE(line.find("\"item\":\"wall\"") != std::string::npos ||
                  line.find("\"item\":\"Archer step ") != std::string::npos)
          << "only the wall and the plain archer: " << line;
      EXPECT_LT(i, visit) << "bought after the visit ended";
    }
    if (line.find("\"ev\":\"shop_visit\"") != std::string::npos) visit = i;
    if (line.find("\"ev\":\"level_start\"") != std::string::npos && start == trace.size()) start = i;
  }
  EXPECT_GE(purchases, 5u);
  ASSERT_LT(start, trace.size());
  ASSERT_LT(visit, start);
  EXPECT_NE(trace[visit].find("\"coins_before\":5000,"), std::string::npos) << trace[visit];
  EXPECT_NE(trace[visit].find("\"bought\":" + std::to_string(purchases) + ","), std::string::npos) << trace[visit];
  EXPECT_EQ(trace[start].find("\"fortress_max\":1000,"), std::string::npos) << "the wall bought is the level's: "
                                                                              << trace[start];
  EXPECT_LT(rt::SqliteStore::Open(savePath)->GetInt("Coins", 0), 5000);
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
