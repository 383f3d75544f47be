#pragma once

#include <algorithm>

namespace rt {
class Runtime;
}

namespace app {

/// How a run's loop steps the game, pass by pass. A pass runs one frame of the game, or, where
/// the scene draws fewer frames a second than the loop's rate (a level with the battery saver:
/// 30 against 60), as many frames as one drawn frame lasts, all but the last with the drawing
/// held. The loop then wakes, polls, draws and sleeps 30 times a second while every frame of the
/// game keeps the length it has at 60 and reads its input as before: game time, the fixed step
/// and so a level's outcome stay what they are at the full rate.
class FramePacer {
 public:
  explicit FramePacer(rt::Runtime& runtime) : runtime_(runtime) {}

  /// The frames the next pass runs at the loop's `frameRate`: that rate over the scene's draw
  /// rate, at least 1.
  int FramesPerPass(int frameRate) const;
  /// Runs one pass at `frameRate` that covers `passSeconds` of real time: `frame(seconds)` runs
  /// one frame of the pass, each an equal share of that time (at most `longestFrame`), and
  /// returns false to end the run (the pass ends there). Returns false when a frame ended it.
  template <class Frame>
  bool RunPass(int frameRate, double passSeconds, double longestFrame, Frame&& frame) {
    const int count = FramesPerPass(frameRate);
    const auto seconds = static_cast<float>(std::min(passSeconds / count, longestFrame));
    bool more = true;
    for (int i = 0; i < count && more; ++i) {
      Hold(i + 1 < count);
      more = frame(seconds);
    }
    Hold(false);
    ++passes_;
    return more;
  }
  /// Passes run so far.
  long long passes() const { return passes_; }

 private:
  void Hold(bool held);

  rt::Runtime& runtime_;
  long long passes_ = 0;
};

}  // namespace app
