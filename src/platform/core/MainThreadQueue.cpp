#include "platform/core/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace rt {

namespace {

struct State {
  std::mutex mutex;
  std::vector<std::function<void()>> waiting;
  bool open = false;
};

// Never destroyed: a worker thread may still post while the program exits.
State& Shared() {
  static State* state = new State;
  return *state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> call) {
  if (!call) return;
  State& s = Shared();
  {
    std::lock_guard lock(s.mutex);
    if (s.open) {
      s.waiting.push_back(std::move(call));
      return;
    }
  }
  // Refused: `call` is destroyed here, outside the lock.
}

std::size_t MainThreadQueue::pendingCount() {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  return s.waiting.size();
}

void MainThreadQueue::Open() {
  State& s = Shared();
  std::vector<std::function<void()>> stale;
  {
    std::lock_guard lock(s.mutex);
    stale.swap(s.waiting);
    s.open = true;
  }
}

void MainThreadQueue::Close() {
  State& s = Shared();
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(s.mutex);
    dropped.swap(s.waiting);
    s.open = false;
  }
}

void MainThreadQueue::RunPosted() {
  State& s = Shared();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(s.mutex);
    batch.swap(s.waiting);
  }
  // Outside the lock: a call may post again (it waits for the next frame) or take long.
  for (auto& call : batch) call();
}

}  // namespace rt
