#pragma once

#include <map>
#include <vector>

#include "platform/input/InputSource.h"

namespace rt {

/// Input written by a test or a headless run: events queued for the next frame, or for a
/// given frame number.
class ScriptedInput : public InputSource {
 public:
  void Poll(std::vector<InputEvent>& out) override;

  /// Queues an event for the next polled frame.
  void Queue(InputEvent event) { next_.push_back(event); }
  /// Queues an event for the frame with this number (Time::frameCount()).
  void QueueAt(int frame, InputEvent event) { byFrame_[frame].push_back(event); }

  void PressKey(Key key) { Queue({InputEvent::Type::KeyDown, key, {}}); }
  void ReleaseKey(Key key) { Queue({InputEvent::Type::KeyUp, key, {}}); }
  /// Pressed in the next frame and released in the one after.
  void TapKey(Key key);
  /// Pointer events of the mouse (pointer 0) or of a finger (1 and up).
  void PointerDown(Vector2 pixels, int pointer = 0) { Queue({InputEvent::Type::PointerDown, Key::None, pixels, pointer}); }
  void PointerUp(Vector2 pixels, int pointer = 0) { Queue({InputEvent::Type::PointerUp, Key::None, pixels, pointer}); }
  void PointerMove(Vector2 pixels, int pointer = 0) { Queue({InputEvent::Type::PointerMove, Key::None, pixels, pointer}); }
  /// Pointer down in the next frame and up in the one after, at the same spot.
  void Click(Vector2 pixels, int pointer = 0);

 private:
  std::vector<InputEvent> next_;
  std::vector<InputEvent> afterNext_;
  std::map<int, std::vector<InputEvent>> byFrame_;
};

}  // namespace rt
