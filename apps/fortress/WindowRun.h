#pragma once

#include <ostream>
#include <utility>

#include "fortress/CommandLine.h"
#include "fortress/StartupProbe.h"

namespace app {

/// A run in a window: the game drawn with SDL, mouse, touch and keys as input, sound when
/// there is a device. Frames advance by their measured time (a stall counts as at most
/// 0.1 s) at the target frame rate. With --screenshot it saves frame --frames (default the
/// first) as a PNG and ends; without, a given --frames ends it after that many frames. The
/// steps of its start are marked on `probe` and reported after the first frame is drawn.
class WindowRun {
 public:
  WindowRun(CommandLine options, StartupProbe& probe) : options_(std::move(options)), probe_(probe) {}

  /// Runs until the window is closed or the game quits; returns the exit code (1 when no
  /// window can be opened or the screenshot cannot be saved).
  int Run(std::ostream& out);

 private:
  CommandLine options_;
  StartupProbe& probe_;
};

}  // namespace app
