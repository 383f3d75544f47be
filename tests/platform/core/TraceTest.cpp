/*
 * Checks the trace, a file with one JSON object per line, by emitting a few events and reading the
 * lines back. The trace is static state shared by the whole process: Open starts a fresh numbering
 * of objects, Emit adds a line while the trace is open, and Close ends it. The fixture therefore
 * closes it after each test, before deleting the file.
 */
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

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

TEST_F(TraceTest, AFileThatCannotBeWrittenIsAnErrorAndTheRunGoesOnUntraced) {
  // The folders on this path do not exist, so the file cannot be created.
  EXPECT_FALSE(rt::Trace::Open((path_ / "no" / "such" / "folder.jsonl").string()));
  EXPECT_FALSE(rt::Trace::IsOpen());
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 1);
  rt::Trace::Emit("ignored");
}

}  // namespace
