#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace testing_support {

/// Stands for the battlefield's code: in its every-frame hook it writes down what the world
/// view of the input shows ("down", "held", "up", by presses the interface did not take),
/// as "frame: what", one entry per frame that shows anything.
class WorldPointerRecorder : public rt::Behaviour {
 public:
  /// The pointer watched; -1 for the primary pointer.
  int pointer = -1;
  std::vector<std::string> seen;

  void Update() override {
    const bool primary = pointer < 0;
    std::string s;
    if (primary ? rt::Input::GetWorldPointerDown() : rt::Input::GetWorldPointerDown(pointer)) s += " down";
    if (primary ? rt::Input::GetWorldPointer() : rt::Input::GetWorldPointer(pointer)) s += " held";
    if (primary ? rt::Input::GetWorldPointerUp() : rt::Input::GetWorldPointerUp(pointer)) s += " up";
    if (!s.empty()) seen.push_back(std::to_string(rt::Time::frameCount()) + ":" + s);
  }
};

}  // namespace testing_support
