#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/SmallBlockPool.h"

namespace rt {

class Behaviour;
struct RoutineState;

// What a timed routine can wait for (co_await one of these inside a routine).

/// Resume in the next frame, after the every-frame hooks.
struct NextFrame {};
/// Resume once this many seconds of scaled time have passed (never while the time scale is 0).
struct WaitSeconds {
  float seconds;
};
/// Resume once this many seconds of unscaled time have passed.
struct WaitRealSeconds {
  float seconds;
};
/// Resume at the end of this frame, after drawing.
struct WaitEndOfFrame {};
/// Resume after the next fixed (physics) step.
struct WaitFixedStep {};
/// Resume in the first later frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
};

/// A weak reference to a started routine; it can be awaited and stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  /// True while the routine has not finished and was not stopped.
  bool IsRunning() const;
  std::shared_ptr<RoutineState> state() const { return state_.lock(); }
  bool operator==(const RoutineHandle& o) const { return !state_.owner_before(o.state_) && !o.state_.owner_before(state_); }

 private:
  std::weak_ptr<RoutineState> state_;
};

/// The return type of a timed routine: a C++20 coroutine owned by the behaviour that starts
/// it (Behaviour::StartRoutine). Inside, co_await the waits above, a RoutineHandle, or
/// another Routine (which is started on the same behaviour and awaited to its end; the
/// awaiting routine goes on in the same pass in which the awaited one ends).
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    std::function<void(RoutineState&)> arm;
    bool ready = false;
    /// The awaiting routine; once it is stopped it suspends even when the wait is over, so
    /// a stopped routine never runs past its next co_await.
    RoutineState* self = nullptr;
    /// The routine awaited, for a wait on one. Kept here rather than in `arm`: a handle is
    /// too big for the function's own room, and awaiting a child would allocate.
    RoutineHandle child;
    bool await_ready() const noexcept;
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    // Routine frames come from the small-block pool: routines started on every hit or
    // fade then allocate nothing once the pool has grown.
    static void* operator new(std::size_t size) { return SmallBlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { SmallBlockPool::Free(frame, size); }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealSeconds w);
    WaitAwaiter await_transform(WaitEndOfFrame);
    WaitAwaiter await_transform(WaitFixedStep);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(RoutineHandle h);
    WaitAwaiter await_transform(Routine&& child);

   private:
    WaitAwaiter Wait(std::function<void(RoutineState&)> arm, bool ready = false);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_ = nullptr;
};

/// The scheduler's record of one started routine.
struct RoutineState {
  enum class Wait { None, Frame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition, Child };

  Routine::Handle handle = nullptr;
  /// For identity only; whether the owner still exists is asked of ownerLife, since the
  /// owner's memory can be gone before the scheduler forgets this record.
  Behaviour* owner = nullptr;
  std::shared_ptr<Liveness> ownerLife;
  Wait wait = Wait::None;
  double resumeAt = 0.0;
  int armedFrame = 0;
  std::function<bool()> condition;
  std::weak_ptr<RoutineState> child;
  bool running = false;
  bool stopped = false;
  bool finished = false;

  ~RoutineState();
  /// Runs the routine to its next wait; ends it when it returns or was stopped meanwhile.
  void Resume();
  /// Ends the routine now, or as soon as it suspends when it is running.
  void Stop();
  /// Whether its wait is over at this point of the frame.
  bool Due(Wait phase, int frame, double time, double realTime) const;

 private:
  void Finish();
};

}  // namespace rt
