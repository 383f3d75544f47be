#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HookRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/RuntimeFixture.h"

namespace {

using core_tests::HookRecorder;
using rt::MainThreadQueue;

class MainThreadQueueTest : public testing_support::RuntimeFixture {
 protected:
  ~MainThreadQueueTest() override { runtime.reset(); }
  std::vector<std::string> log;
};

// A worker posts numbered calls in batches while the game thread runs frames; it waits for
// a frame between batches, so posting and running overlap on every batch, without timing.
TEST_F(MainThreadQueueTest, CallsFromAWorkerAllRunOnTheGameThreadInOrder) {
  constexpr int kBatches = 200;
  constexpr int kPerBatch = 50;
  const std::thread::id gameThread = std::this_thread::get_id();
  std::vector<int> ran;
  int offThread = 0;
  std::atomic<int> frames{0};
  std::atomic<bool> workerDone{false};

  std::thread worker([&] {
    int next = 0;
    for (int b = 0; b < kBatches; ++b) {
      for (int i = 0; i < kPerBatch; ++i, ++next)
        MainThreadQueue::Post([&, n = next] {
          ran.push_back(n);
          if (std::this_thread::get_id() != gameThread) ++offThread;
        });
      const int seen = frames.load();
      while (frames.load() == seen) std::this_thread::yield();
    }
    workerDone = true;
  });
  // Half of the run at time scale 0: a paused game still takes its calls.
  while (!workerDone.load() || MainThreadQueue::pendingCount() > 0) {
    rt::Time::SetTimeScale(frames.load() % 2 == 0 ? 1.0f : 0.0f);
    Frames(1);
    ++frames;
  }
  worker.join();

  ASSERT_EQ(ran.size(), static_cast<size_t>(kBatches * kPerBatch)) << "calls were lost";
  for (size_t i = 0; i < ran.size(); ++i) ASSERT_EQ(ran[i], static_cast<int>(i)) << "order broken at " << i;
  EXPECT_EQ(offThread, 0);
}

TEST_F(MainThreadQueueTest, PostedCallsRunFirstInTheNextFrameAlsoAtTimeScaleZero) {
  Object("a").AddComponent<HookRecorder>(log, "a");
  log.clear();
  rt::Time::SetTimeScale(0.0f);
  MainThreadQueue::Post([&] {
    log.push_back("posted 1");
    // Posted by a posted call: waits for the frame after.
    MainThreadQueue::Post([&] { log.push_back("posted 3"); });
  });
  MainThreadQueue::Post([&] { log.push_back("posted 2"); });
  EXPECT_TRUE(log.empty()) << "a post never runs at once";

  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"posted 1", "posted 2", "a.Start", "a.Update", "a.LateUpdate"}));
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"posted 3", "a.Update", "a.LateUpdate"}));
}

// What a call captured is let go of when it is dropped, and it never runs in a later run.
TEST(MainThreadQueueLifetime, CallsOutsideARuntimeAreDroppedUnrun) {
  int ran = 0;
  auto captured = std::make_shared<int>(0);
  MainThreadQueue::Post([&ran, captured] { ++ran; });  // no runtime yet
  EXPECT_EQ(captured.use_count(), 1) << "a refused call is destroyed at once";
  {
    rt::Runtime first;
    MainThreadQueue::Post([&ran, captured] { ++ran; });  // never gets a frame
    EXPECT_EQ(MainThreadQueue::pendingCount(), 1u);
  }
  EXPECT_EQ(captured.use_count(), 1) << "the runtime's end drops what waits";
  EXPECT_EQ(MainThreadQueue::pendingCount(), 0u);
  MainThreadQueue::Post([&ran, captured] { ++ran; });  // between runtimes
  rt::Runtime second;
  second.RunFrames(2);
  EXPECT_EQ(ran, 0);
  MainThreadQueue::Post([&ran] { ++ran; });
  second.RunFrames(1);
  EXPECT_EQ(ran, 1);
}

}  // namespace
