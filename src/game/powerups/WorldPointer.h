#pragma once

#include "platform/core/Vector3.h"

namespace rt {
class Runtime;
}

/// The primary pointer as the battlefield sees it: only presses that the interface did not
/// take (a press on a button, a panel or a shade belongs to the interface, with its release).
/// Battlefield taps (zone casts, archer slots, spawn points) and the camera drag read it.
class WorldPointer {
 public:
  WorldPointer() = delete;

  /// Pressed in this frame on the battlefield.
  static bool Down(const rt::Runtime& runtime);
  /// Held by a press that began on the battlefield.
  static bool Held(const rt::Runtime& runtime);
  /// Released in this frame, ending a press that began on the battlefield.
  static bool Up(const rt::Runtime& runtime);
  /// The pointer's position in pixels.
  static rt::Vector3 Position();
};
