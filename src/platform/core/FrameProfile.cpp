/*
 * Splits elapsed time among parts by charging each stretch to the part that was current when it
 * ended.
 */
#include "platform/core/FrameProfile.h"

namespace rt {

void FrameProfile::Start() {
  active_ = this;
  current_ = Part::Logic;
  since_ = Clock::now();
}

void FrameProfile::Stop() {
  // Charges the last open stretch, which would otherwise be lost.
  Switch(Part::Logic);
  if (active_ == this) active_ = nullptr;
}

FrameProfile::Part FrameProfile::Switch(Part part) {
  const Clock::time_point now = Clock::now();
  // Logic from 0 s, Physics from 2 s and Logic again at 5 s gives Logic 2 and Physics 3.
  seconds_[static_cast<size_t>(current_)] += std::chrono::duration<double>(now - since_).count();
  since_ = now;
  const Part former = current_;
  current_ = part;
  return former;
}

double FrameProfile::totalSeconds() const {
  double total = 0.0;
  for (double s : seconds_) total += s;
  return total;
}

double FrameProfile::share(Part part) const {
  const double total = totalSeconds();
  return total > 0.0 ? seconds(part) / total : 0.0;
}

FrameProfile::Part FrameProfile::PartOf(const Component& component) {
  auto it = parts_.find(&component);
  if (it == parts_.end()) it = parts_.emplace(&component, classify_ ? classify_(component) : Part::Logic).first;
  return it->second;
}

}  // namespace rt
