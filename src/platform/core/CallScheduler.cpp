/*
 * Keeps the delayed calls of all behaviours in one list and runs those whose time has come.
 * Scheduling appends and cancelling only sets a flag, so a running call may do either; RunDue
 * removes finished entries after its loop, which keeps the indexes steady meanwhile.
 */
#include "platform/core/CallScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace rt {

void CallScheduler::Schedule(Behaviour& owner, const std::string& name, float delay, float interval,
                             std::function<void()> fn) {
  calls_.push_back({&owner, owner.liveness(), name, Time::timeAsDouble() + std::max(0.0f, delay), interval,
                    std::move(fn)});
}

void CallScheduler::Cancel(const Behaviour& owner, const std::string* name) {
  for (auto& c : calls_)
    if (c.owner == &owner && (!name || c.name == *name)) c.cancelled = true;
}

bool CallScheduler::IsPending(const Behaviour& owner, const std::string* name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    // A new behaviour may get the address of a destroyed one, so a matching address counts only
    // while the entry's own liveness record is alive.
    return !c.cancelled && c.life->alive && c.owner == &owner && (!name || c.name == *name);
  });
}

void CallScheduler::RunDue() {
  size_t count = calls_.size();
  double now = Time::timeAsDouble();
  for (size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || !calls_[i].life->alive || now < calls_[i].due) continue;
    std::function<void()> fn = calls_[i].fn;  // the vector may grow while it runs
    if (calls_[i].interval < 0.0f) {
      // Flagged before fn() runs, so a one-shot call no longer finds itself pending.
      calls_[i].cancelled = true;
    } else {
      // A repeating call runs at most once a frame; a zero interval means every frame.
      calls_[i].due = std::max(calls_[i].due + static_cast<double>(calls_[i].interval), now);
      // With due equal to now, the call would run again while scaled time stands still.
      if (calls_[i].interval == 0.0f) calls_[i].due = now + 1e-9;
    }
    fn();
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) { return c.cancelled || !c.life->alive; }),
               calls_.end());
}

}  // namespace rt
