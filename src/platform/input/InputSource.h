#pragma once

#include <vector>

#include "platform/input/InputEvent.h"

namespace rt {

/// Where a frame's input comes from: the window's events or a script.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends what happened since the last call, in order.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace rt
