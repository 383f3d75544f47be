#include "platform/core/Trace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;

class TraceTest : public testing_support::RuntimeFixture {
 protected:
  // The process id keeps test programs running side by side from writing to one file.
  TraceTest() : path_(fs::path(::testing::TempDir()) / ("trace_test_" + std::to_string(::getpid()) + ".jsonl")) {}
  ~TraceTest() override {
    rt::Trace::Close();
    fs::remove(path_);
  }

  // Closes the trace first so that what was emitted has reached the file; a later Emit writes
  // nothing until the next Open.
  std::vector<std::string> Lines() {
    rt::Trace::Close();
    std::ifstream in(path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path path_;
};

TEST_F(TraceTest, WritesOneObjectPerLineWithFrameTimeEventAndTheFieldsInOrder) {
  ASSERT_TRUE(rt::Trace::Open(path_.string()));
  Frames(30);
  // Set at frame 30, so t counts from there while f does not: 60 more frames give f 90 and t
  // 1.000.
  rt::Trace::SetClockOrigin();
  Frames(60);
  rt::Trace::Emit("purchase", {{"item", "wall"}, {"price", 100}, {"ratio", 0.25}, {"ok", true}, {"size", size_t{3}}});
  rt::Trace::Emit("note", {{"text", std::string("say \"hi\"\\\n")}});
  rt::Trace::Emit("bare");
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         R"({"f":90,"t":1.000,"ev":"purchase","item":"wall","price":100,"ratio":0.25,"ok":true,"size":3})",
                         R"({"f":90,"t":1.000,"ev":"note","text":"say \"hi\"\\\n"})",
                         R"({"f":90,"t":1.000,"ev":"bare"})",
                     }));
}

TEST_F(TraceTest, WritesNothingUntilOpenedAndNothingAfterClose) {
  rt::Trace::Emit("before");
  EXPECT_EQ(rt::Trace::Id(Object("a")), "");
  ASSERT_TRUE(rt::Trace::Open(path_.string()));
  rt::Trace::Emit("during");
  rt::Trace::Close();
  rt::Trace::Emit("after");
  EXPECT_FALSE(rt::Trace::IsOpen());
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"during\""), std::string::npos);
}

TEST_F(TraceTest, IdsAreStablePerObjectAndCountedByNameFromEachOpening) {
  rt::GameObject& first = Object("EnemySoldier");
  rt::GameObject& other = Object("EnemyGiant");
  rt::GameObject& second = Object("EnemySoldier");
  ASSERT_TRUE(rt::Trace::Open(path_.string()));
  // Numbers go by the first request for an id, not by creation: second was created last of the
  // three but is asked first and gets 1.
  EXPECT_EQ(rt::Trace::Id(second), "EnemySoldier#1");
  EXPECT_EQ(rt::Trace::Id(other), "EnemyGiant#1");
  EXPECT_EQ(rt::Trace::Id(first), "EnemySoldier#2");
  EXPECT_EQ(rt::Trace::Id(second), "EnemySoldier#1");
  // A second run in the same process numbers its objects afresh, so two runs compare equal.
  ASSERT_TRUE(rt::Trace::Open(path_.string()));
  EXPECT_EQ(rt::Trace::Id(first), "EnemySoldier#1");
}

// A path that cannot take the trace is refused at once, saying what it names: a FIFO with
// no reader (an ordinary open would wait for ever), a device, a folder.
TEST_F(TraceTest, APathThatIsNoRegularFileIsRefusedAtOnceSayingWhatItIs) {
  const fs::path folder = path_.string() + ".d";
  fs::create_directories(folder);
  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {fifo.string(), fifo.string() + ": is a FIFO, not a regular file"},
      {"/dev/full", "/dev/full: is a character device, not a regular file"},
      {folder.string(), folder.string() + ": is a folder, not a regular file"},
      {(folder / "no" / "such.jsonl").string(),
       (folder / "no" / "such.jsonl").string() + ": cannot be written (No such file or directory)"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(rt::Trace::Open(c.path));
    EXPECT_FALSE(rt::Trace::IsOpen());
    EXPECT_EQ(rt::Trace::Error(), c.error);
    rt::Trace::Emit("ignored");
  }
  fs::remove_all(folder);
}

// A write that fails (here: past the process's file size limit, as on a full disk) is kept,
// nothing more is written, and the close says so, so that a run can end saying its trace is
// not whole instead of exiting as if all were written.
TEST_F(TraceTest, AWriteThatFailsIsKeptAndTheCloseReportsIt) {
  ASSERT_TRUE(rt::Trace::Open(path_.string()));
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = before;
  limit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  for (int i = 0; i < 2000 && rt::Trace::Error().empty(); ++i) rt::Trace::Emit("line", {{"i", i}});
  const bool closed = rt::Trace::Close();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(closed);
  EXPECT_EQ(rt::Trace::Error(), path_.string() + ": cannot be written (File too large)");
  EXPECT_LE(fs::file_size(path_), 4096u);
  // A fresh open starts clean.
  ASSERT_TRUE(rt::Trace::Open(path_.string()));
  EXPECT_EQ(rt::Trace::Error(), "");
  EXPECT_TRUE(rt::Trace::Close());
}

}  // namespace
