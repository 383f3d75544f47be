#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace app {

/// When each step of a start was done, in milliseconds since the process started: the run
/// marks a step as it finishes it, and reports them all once the first frame is drawn (a
/// log line, and a `startup` line in the trace). The process's start comes from the kernel
/// (Linux: /proc/self/stat, to its clock tick of 10 ms); where it cannot be read it is the
/// moment main began. The trace's `clock_us` is the steady clock at that origin, so a program that
/// spawned the game can place the steps on its own clock.
class StartupProbe {
 public:
  enum class Step {
    Main,               // main entered
    AssetsFound,        // the asset folder chosen
    StoreOpened,        // the save file opened and read
    VideoStarted,       // SDL's video subsystem
    WindowOpened,       // the window made
    RendererMade,       // its renderer made (and the icon set)
    ContentRegistered,  // the game's scenes, templates and data files
    SceneBuilt,         // the first scene built
    FirstFrameDrawn,    // the first frame run and shown
    AudioOpened,        // the audio device opened (or found missing), once the first frame is shown
  };
  static constexpr int kSteps = static_cast<int>(Step::AudioOpened) + 1;

  /// Marks `Step::Main` (make it first thing in main).
  StartupProbe();

  void Mark(Step step);
  /// Milliseconds since the process started at which `step` was marked; negative when not.
  double At(Step step) const { return at_[static_cast<size_t>(step)]; }
  /// The steady clock's reading at the origin, in milliseconds.
  double originClockMs() const { return originClockMs_; }

  /// The trace field name of a step ("main_ms", "first_frame_ms", ...).
  static std::string_view FieldName(Step step);
  /// One line: every marked step, in order.
  std::string Summary() const;
  /// Writes the log line and, with `trace`, the `startup` trace line (nothing when no trace
  /// is open).
  void Report(bool trace) const;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point origin_;
  double originClockMs_ = 0.0;
  std::array<double, kSteps> at_{};
};

}  // namespace app
