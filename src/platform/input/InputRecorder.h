#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RegularFile.h"
#include "platform/input/InputSource.h"
#include "platform/store/SavedValue.h"

namespace rt {

/// Records a run (see InputRecording for the file): stands between the runtime and the
/// source of its input, passes every event on unchanged and writes it down with the frame
/// it came in. Each line is written out as it is made, so a run that is killed keeps its
/// recording up to its last frame.
class InputRecorder : public InputSource {
 public:
  /// Writes the header with `settings` to `file` (opened to write); `recorded` is the source
  /// whose events are recorded (the window, the built-in player), nullptr for none.
  InputRecorder(RegularFile file, const std::map<std::string, std::string>& settings, InputSource* recorded);
  /// The same on the file at `path`, opened here; error() says when it cannot be.
  InputRecorder(const std::string& path, const std::map<std::string, std::string>& settings,
                InputSource* recorded);

  /// Whether every line so far was written.
  bool ok() const { return error().empty(); }
  /// Why the file could not be opened or written, naming it; empty while all is well. Once
  /// set, nothing more is written.
  const std::string& error() const;
  /// Changes the source whose events are recorded.
  void Record(InputSource* recorded) { recorded_ = recorded; }

  void Poll(std::vector<InputEvent>& out) override;

  /// The time step of a frame of a window run; call it before the frame runs.
  void FrameTime(int frame, float seconds);
  /// A value the run found in its save before it changed it (see FirstReadStore).
  void Saved(const SavedValue& value);
  /// The run ended after `frames` frames: writes the last line and closes the file. False
  /// when that or an earlier write failed.
  bool Finish(int frames);

 private:
  void Write(const std::string& line);

  std::optional<RegularFile> out_;
  std::string openError_;
  InputSource* recorded_ = nullptr;
};

}  // namespace rt
