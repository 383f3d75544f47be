#pragma once

#include <array>
#include <cstdint>

#include "platform/input/Input.h"

namespace rt {

/// Gives the fingers a backend reports (with ids of its own, often large and never reused)
/// the pointer ids of Input: 1 to Input::kMaxPointers - 1, the smallest free one to each new
/// finger, so two fingers are always 1 and 2 and a test can name them.
class FingerSlots {
 public:
  /// The pointer id for a finger that touched; its id again if it is down already; -1 when
  /// every id is in use (that finger is ignored until it lifts).
  int Press(int64_t finger);
  /// The pointer id of a finger that is down, or -1.
  int Find(int64_t finger) const;
  /// The pointer id of a finger that lifted, which is free again; -1 for a finger not down.
  int Release(int64_t finger);

 private:
  struct Slot {
    bool used = false;
    int64_t finger = 0;
  };
  // Slot i holds pointer id i + 1 (id 0 is the mouse).
  std::array<Slot, Input::kMaxPointers - 1> slots_{};
};

}  // namespace rt
