#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace rt {
class Runtime;
class ScriptedInput;
}  // namespace rt

namespace app {

/// A stand-in for a player in long soak runs: before each frame it may press the interface
/// or the battlefield at random, the way a finger does, through scripted input. It keeps
/// the level at the speed it was given (1 or 2, through the speed toggle), pauses now and
/// then and resumes a little later, and never leaves the level for the menus nor restarts
/// it; everything else on the screen it may press. Alongside another player it keeps only
/// the speed and the pauses. Every press is traced ("press"). Its choices come from its own seed, so a run with the
/// same seed is the same run.
class RandomPresses {
 public:
  /// alongsidePlayer: another player (the built-in one) does the playing; these presses
  /// only keep the speed and pause.
  RandomPresses(rt::ScriptedInput& input, uint32_t seed, int speed, bool alongsidePlayer = false);

  /// Queues what to press in the coming frame, if anything.
  void BeforeFrame(rt::Runtime& runtime);

 private:
  bool Press(rt::Runtime& runtime, const char* name);
  void Tap(float x, float y, const std::string& on);

  rt::ScriptedInput& input_;
  std::mt19937 random_;
  int speed_;
  bool alongsidePlayer_;
  int frame_ = 0;
  // Frames until the next press may be queued (a tap takes two).
  int busy_ = 0;
  int nextPause_;
  int resumeAt_ = -1;
};

}  // namespace app
