#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fortress/CommandLine.h"
#include "platform/core/RegularFile.h"
#include "platform/input/InputRecording.h"

namespace rt {
class InputRecorder;
class InputReplay;
class InputSource;
class Store;
}  // namespace rt

namespace app {

/// The --record and --replay side of a run. A recording holds what makes a run what it is:
/// the flags that choose it (seed, level, level file, frames, how adverts end), the values the run found in
/// its save, every input event with its frame, and in the window each frame's time step.
/// Played back, the same run follows, frame for frame: the same trace, line for line.
///
/// A replay never touches the player's save: it plays on a store in memory that holds the
/// recorded values. Without --record or --replay every call here passes things through.
class RecordedRun {
 public:
  /// With --record, opens the file (a regular one, or new); with --replay, reads the file and
  /// takes over its flags (seed, level, level file, frames): options() are the run's flags
  /// then. A file that cannot be used leaves error() saying why, and the run must not start.
  explicit RecordedRun(const CommandLine& options);
  ~RecordedRun();
  RecordedRun(const RecordedRun&) = delete;
  RecordedRun& operator=(const RecordedRun&) = delete;

  const std::string& error() const { return error_; }
  const CommandLine& options() const { return options_; }
  bool replaying() const { return recording_.has_value(); }
  const std::optional<rt::InputRecording>& recording() const { return recording_; }

  /// The store the run plays on: the replay's store, or `save` (seen through a recorder of
  /// first reads when recording). `save` may be nullptr when replaying.
  rt::Store* Store(rt::Store* save);
  /// The source the runtime reads: the replay (with `window`, for its quit), or `source`
  /// (recorded when recording). May be nullptr (no input).
  rt::InputSource* Input(rt::InputSource* source, rt::InputSource* window);

  /// The time step of the next frame: the recorded one when replaying a recording that has
  /// it, else `measured`. Recorded when recording a window run.
  float FrameTime(float measured, bool window);
  /// Whether a replay has played every recorded frame (the run then ends, as it did).
  bool Over(int framesRun) const;
  /// Ends the recording: the run lasted `frames` frames. False when a line of it could not
  /// be written (OutputError says why).
  bool Finish(int frames);
  /// Why the recording could not be written, naming the file; empty while all is well. A
  /// run that finds it set ends and says so.
  std::string OutputError() const;

 private:
  CommandLine options_;
  std::optional<rt::InputRecording> recording_;
  std::unique_ptr<rt::Store> replayStore_;
  std::unique_ptr<rt::Store> firstReads_;
  std::unique_ptr<rt::InputRecorder> recorder_;
  std::optional<rt::RegularFile> recordFile_;
  std::unique_ptr<rt::InputReplay> replay_;
  std::string error_;
};

}  // namespace app
