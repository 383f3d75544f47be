#pragma once

#include <ostream>
#include <utility>

#include "fortress/CommandLine.h"

namespace app {

/// A run in a window: the game drawn with SDL, mouse, touch and keys as input, sound when
/// there is a device. Frames advance by their measured time (a stall counts as at most
/// 0.1 s) at the target frame rate. With --screenshot it saves frame --frames as a PNG and ends.
class WindowRun {
 public:
  explicit WindowRun(CommandLine options) : options_(std::move(options)) {}

  /// Runs until the window is closed or the game quits; returns the exit code (1 when no
  /// window can be opened or the screenshot cannot be saved).
  int Run(std::ostream& out);

 private:
  CommandLine options_;
};

}  // namespace app
