#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace rt {

class Behaviour;

/// Delayed calls by name, in scaled time. They outlive deactivation of their behaviour and
/// end when cancelled or when the behaviour is destroyed.
class CallScheduler {
 public:
  /// interval < 0: once; otherwise repeating every `interval` seconds after `delay`.
  void Schedule(Behaviour& owner, const std::string& name, float delay, float interval, std::function<void()> fn);
  /// name nullptr: every call of the owner.
  void Cancel(const Behaviour& owner, const std::string* name);
  bool IsPending(const Behaviour& owner, const std::string* name) const;
  /// Runs the calls that are due; calls scheduled meanwhile wait for the next pass.
  void RunDue();
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    const Behaviour* owner;
    std::shared_ptr<Liveness> life;
    std::string name;
    double due;
    float interval;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
};

}  // namespace rt
