#pragma once

#include <array>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace rt {

/// This frame's input: keys held and pressed, and the primary pointer (the mouse or the
/// first finger). Read it from hooks; it changes only at the start of a frame.
class Input {
 public:
  static bool GetKey(Key key);
  /// Pressed in this frame.
  static bool GetKeyDown(Key key);
  /// Released in this frame.
  static bool GetKeyUp(Key key);
  /// Primary pointer (button 0) held, pressed this frame, released this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Pointer position in pixels, origin bottom-left, z = 0.
  static Vector3 mousePosition() { return {pointer_.x, pointer_.y, 0.0f}; }

  /// Called by the runtime at the start of a frame: clears last frame's presses and applies
  /// this frame's events.
  static void BeginFrame(const std::vector<InputEvent>& events);
  static void Reset();

 private:
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static inline std::array<bool, kKeys> held_{};
  static inline std::array<bool, kKeys> down_{};
  static inline std::array<bool, kKeys> up_{};
  static inline bool pointerHeld_ = false;
  static inline bool pointerDown_ = false;
  static inline bool pointerUp_ = false;
  static inline Vector2 pointer_{};
};

}  // namespace rt
