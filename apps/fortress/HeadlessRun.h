#pragma once

#include <ostream>
#include <utility>

#include "fortress/CommandLine.h"

namespace app {

/// A run without a window: the empty scene "Empty" (or, with --level, that level) for a
/// number of frames of the fixed headless length, with the save store of the data folder as
/// the current store, ended by a one-line summary. The same seed gives the same run. A bad
/// level file runs no frame, and the summary counts its error.
class HeadlessRun {
 public:
  explicit HeadlessRun(CommandLine options) : options_(std::move(options)) {}

  /// Runs the frames (fewer when the game asks to quit) and writes the summary line to out.
  /// Returns the program's exit code: 0, also when the save file could not be used (the run
  /// then keeps its progress in memory, and the error is counted in the summary).
  int Run(std::ostream& out);

 private:
  CommandLine options_;
};

}  // namespace app
