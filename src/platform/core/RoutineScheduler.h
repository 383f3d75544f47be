#pragma once

#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace rt {

class Behaviour;

/// Keeps every started routine in start order and resumes them at their phase of the frame.
class RoutineScheduler {
 public:
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void StopAll(const Behaviour& owner);
  /// Resumes the routines whose wait ends in `phase` (Frame covers seconds, conditions and
  /// awaited routines; EndOfFrame and FixedStep their own waits). Routines started meanwhile
  /// wait for the next pass.
  void ResumeDue(RoutineState::Wait phase);
  /// Forgets finished routines.
  void Compact();
  size_t size() const { return states_.size(); }
  void Clear();

 private:
  void ResumeWaitersOf(const RoutineState& ended);
  std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace rt
