/*
 * Delivers the events filed under the current frame number, then those queued for the next poll.
 * TapKey and Click split a press and its release over next_ and afterNext_, so they arrive one
 * poll apart.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Time.h"

namespace rt {

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  auto it = byFrame_.find(Time::frameCount());
  if (it != byFrame_.end()) {
    out.insert(out.end(), it->second.begin(), it->second.end());
    // Dropped once delivered, so polling again under the same frame number does not repeat them.
    byFrame_.erase(it);
  }
  out.insert(out.end(), next_.begin(), next_.end());
  // Swapped, not moved: both lists keep their room, so a scripted tap allocates nothing.
  next_.swap(afterNext_);
  afterNext_.clear();
}

void ScriptedInput::TapKey(Key key) {
  next_.push_back({InputEvent::Type::KeyDown, key, {}});
  afterNext_.push_back({InputEvent::Type::KeyUp, key, {}});
}

void ScriptedInput::Click(Vector2 pixels, int pointer) {
  next_.push_back({InputEvent::Type::PointerDown, Key::None, pixels, pointer});
  afterNext_.push_back({InputEvent::Type::PointerUp, Key::None, pixels, pointer});
}

}  // namespace rt
