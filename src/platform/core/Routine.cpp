/*
 * Runs the coroutine side of timed routines. A co_await passes through an await_transform
 * overload, which packs the wait into an awaiter; on suspension that awaiter writes the wait into
 * the routine's RoutineState. The scheduler then asks Due at each phase of the frame and calls
 * Resume when the wait is over. The coroutine frame has one owner at a time: the Routine until
 * Release, then the RoutineState, which destroys it in Finish or in its destructor.
 */
#include "platform/core/Routine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rt {

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// A stopped routine suspends here even when its wait is already over, which hands control back to
// Resume to destroy the frame.
bool Routine::WaitAwaiter::await_ready() const noexcept { return ready && !(self && self->stopped); }

void Routine::WaitAwaiter::await_suspend(Handle h) {
  RoutineState& s = *h.promise().state;
  // Due compares against this number: a wait armed in frame 10 resumes in frame 11 at the
  // earliest, even a WaitSeconds of 0.
  s.armedFrame = Time::frameCount();
  arm(s);
  if (s.wait == RoutineState::Wait::Child) s.child = child.state();
}

void Routine::promise_type::unhandled_exception() {
  Log::Error("A timed routine ended with an exception");
  // The coroutine still goes on to its final suspend point; Resume then sees the flag and finishes
  // the record.
  if (state) state->stopped = true;
}

Routine::WaitAwaiter Routine::promise_type::Wait(std::function<void(RoutineState&)> arm, bool ready) {
  WaitAwaiter a;
  a.arm = std::move(arm);
  a.ready = ready;
  a.self = state;
  return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return Wait([](RoutineState& s) { s.wait = RoutineState::Wait::Frame; });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
  return Wait([w](RoutineState& s) {
    s.wait = RoutineState::Wait::Seconds;
    s.resumeAt = Time::timeAsDouble() + static_cast<double>(w.seconds);
  });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  return Wait([w](RoutineState& s) {
    s.wait = RoutineState::Wait::RealSeconds;
    s.resumeAt = Time::realtimeAsDouble() + static_cast<double>(w.seconds);
  });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitEndOfFrame) {
  return Wait([](RoutineState& s) { s.wait = RoutineState::Wait::EndOfFrame; });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitFixedStep) {
  return Wait([](RoutineState& s) { s.wait = RoutineState::Wait::FixedStep; });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  auto cond = std::make_shared<std::function<bool()>>(std::move(w.condition));
  return Wait([cond](RoutineState& s) {
    s.wait = RoutineState::Wait::Condition;
    s.condition = *cond;
  });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle h) {
  // An empty handle, or one whose routine has ended, is ready at once, so the awaiting routine
  // continues without suspending.
  WaitAwaiter a = Wait([](RoutineState& s) { s.wait = RoutineState::Wait::Child; }, !h.IsRunning());
  a.child = std::move(h);
  return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Routine&& child) {
  // A routine stopped earlier in this run starts nothing more; it ends at this await.
  if (state && state->stopped) return Wait([](RoutineState&) {});
  RoutineHandle h;
  if (state && state->owner) h = state->owner->StartRoutine(std::move(child));
  return await_transform(h);
}

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

void RoutineState::Resume() {
  if (finished || !handle) return;
  wait = Wait::None;
  running = true;
  handle.resume();
  running = false;
  if (stopped || handle.done()) Finish();
}

void RoutineState::Stop() {
  stopped = true;
  // A running coroutine must not have its frame destroyed under it; Resume calls Finish once it
  // suspends.
  if (!running) Finish();
}

void RoutineState::Finish() {
  finished = true;
  if (handle) {
    Routine::Handle h = handle;
    // Cleared before the destroy: destructors of the frame's locals may call Stop on this same
    // record, which must not destroy the frame twice.
    handle = nullptr;
    h.destroy();
  }
}

bool RoutineState::Due(Wait phase, int frame, double time, double realTime) const {
  if (finished || stopped || running) return false;
  if (phase == Wait::EndOfFrame || phase == Wait::FixedStep) return wait == phase;
  // Everything else resumes in the frame phase, never in the frame that armed it.
  if (frame <= armedFrame) return false;
  switch (wait) {
    case Wait::Frame:
      return true;
    case Wait::Seconds:
      return time >= resumeAt;
    case Wait::RealSeconds:
      return realTime >= resumeAt;
    case Wait::Condition:
      return !condition || condition();
    case Wait::Child: {
      auto c = child.lock();
      return !c || c->finished || c->stopped;
    }
    default:
      return false;
  }
}

}  // namespace rt
