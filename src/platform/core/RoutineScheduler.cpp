#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/SmallBlockPool.h"
#include "platform/core/Time.h"

namespace rt {

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::allocate_shared<RoutineState>(SmallBlockPool::Allocator<RoutineState>{});
  state->handle = h;
  state->owner = &owner;
  state->ownerLife = owner.liveness();
  h.promise().state = state.get();
  states_.push_back(state);
  RoutineHandle handle{state};
  state->Resume();  // runs at once up to its first wait
  return handle;
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  // By index and holding each record: stopping ends coroutine frames, whose locals may
  // start routines (the list grows) but never shrink it (only Compact does). No copy of the
  // whole list, so destroying many objects at once stays linear per object.
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i]->owner != &owner || states_[i]->finished) continue;
    std::shared_ptr<RoutineState> s = states_[i];
    s->Stop();
  }
}

void RoutineScheduler::ResumeDue(RoutineState::Wait phase) {
  size_t count = states_.size();
  int frame = Time::frameCount();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = states_[i];  // keep alive across its own resume
    if (s->ownerLife && !s->ownerLife->alive) {
      s->Stop();
      continue;
    }
    if (!s->Due(phase, frame, Time::timeAsDouble(), Time::realtimeAsDouble())) continue;
    s->Resume();
    if (s->finished) ResumeWaitersOf(*s);
  }
}

void RoutineScheduler::ResumeWaitersOf(const RoutineState& ended) {
  // A routine awaiting another goes on in the same pass in which the awaited one ends, so
  // each level of nesting does not cost a frame.
  for (size_t i = 0; i < states_.size(); ++i) {
    std::shared_ptr<RoutineState> w = states_[i];
    if (w->wait != RoutineState::Wait::Child || w->finished || w->stopped || w->running) continue;
    if (w->child.lock().get() != &ended) continue;
    if (w->ownerLife && !w->ownerLife->alive) continue;
    w->Resume();
    if (w->finished) ResumeWaitersOf(*w);
  }
}

void RoutineScheduler::Compact() {
  states_.erase(std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return s->finished; }),
                states_.end());
}

void RoutineScheduler::Clear() {
  auto all = std::move(states_);
  states_.clear();
  for (auto& s : all) s->Stop();
}

}  // namespace rt
