#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace rt {

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = h;
  state->owner = &owner;
  h.promise().state = state.get();
  states_.push_back(state);
  RoutineHandle handle{state};
  state->Resume();  // runs at once up to its first wait
  return handle;
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  // Copy: stopping ends coroutine frames, whose locals may start or stop other routines.
  auto snapshot = states_;
  for (auto& s : snapshot)
    if (s->owner == &owner && !s->finished) s->Stop();
}

void RoutineScheduler::ResumeDue(RoutineState::Wait phase) {
  size_t count = states_.size();
  int frame = Time::frameCount();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = states_[i];  // keep alive across its own resume
    if (s->owner && !s->owner->IsAlive()) {
      s->Stop();
      continue;
    }
    if (s->Due(phase, frame, Time::timeAsDouble(), Time::realtimeAsDouble())) s->Resume();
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
