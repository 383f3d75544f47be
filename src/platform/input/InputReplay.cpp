/*
 * Passes on the window's quits first, then the events recorded for the current frame. The
 * recording is held by reference and must outlive the replay.
 */
#include "platform/input/InputReplay.h"

#include "platform/core/Time.h"

namespace rt {

void InputReplay::Poll(std::vector<InputEvent>& out) {
  if (window_ != nullptr) {
    windowEvents_.clear();
    window_->Poll(windowEvents_);
    for (const InputEvent& e : windowEvents_)
      if (e.type == InputEvent::Type::Quit) out.push_back(e);
  }
  const auto found = recording_.events.find(Time::frameCount());
  if (found != recording_.events.end()) out.insert(out.end(), found->second.begin(), found->second.end());
}

}  // namespace rt
