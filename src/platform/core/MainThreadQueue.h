#pragma once

#include <cstddef>
#include <functional>

namespace rt {

/// The hand-off from other threads to the game thread. A service that answers on a thread
/// of its own (an advertising service's callback) posts a call here; the runtime runs the
/// posted calls on the game thread at the start of its next frame, before input, in the
/// order they were posted, whatever the time scale (so also while the game is paused).
///
/// The queue belongs to the runtime's lifetime. A call posted while no runtime exists, or
/// still waiting when the runtime is destroyed, is dropped without running: what it would
/// touch belongs to a run that is over (or not begun), and a new runtime starts with an
/// empty queue. No call is ever destroyed while the queue's lock is held, so a call's
/// captured state may post again from its destructor.
class MainThreadQueue {
 public:
  MainThreadQueue() = delete;

  /// Queues a call for the game thread. Safe from any thread, the game thread included (a
  /// call posted by a posted call runs in the next frame).
  static void Post(std::function<void()> call);
  /// Calls waiting for the next frame. Safe from any thread.
  static std::size_t pendingCount();

 private:
  friend class Runtime;
  /// A runtime begins: the queue accepts calls from now on and starts empty.
  static void Open();
  /// The runtime ends: waiting calls are dropped and later posts are refused.
  static void Close();
  /// Runs, in order, every call posted before this one began; on the game thread.
  static void RunPosted();
};

}  // namespace rt
