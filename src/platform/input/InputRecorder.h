#pragma once

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/store/SavedValue.h"

namespace rt {

/// Records a run (see InputRecording for the file): stands between the runtime and the
/// source of its input, passes every event on unchanged and writes it down with the frame
/// it came in. Each line is flushed as it is written, so a run that is killed keeps its
/// recording up to its last frame.
class InputRecorder : public InputSource {
 public:
  /// Opens (truncates) the file and writes the header with `settings`; `recorded` is the
  /// source whose events are recorded (the window, the built-in player), nullptr for none.
  /// False from ok(), with an error in the log, when the file cannot be written; the run
  /// then goes on unrecorded.
  InputRecorder(const std::string& path, const std::map<std::string, std::string>& settings,
                InputSource* recorded);

  bool ok() const { return out_.good(); }
  /// Changes the source whose events are recorded.
  void Record(InputSource* recorded) { recorded_ = recorded; }

  void Poll(std::vector<InputEvent>& out) override;

  /// The time step of a frame of a window run; call it before the frame runs.
  void FrameTime(int frame, float seconds);
  /// A value the run found in its save before it changed it (see FirstReadStore).
  void Saved(const SavedValue& value);
  /// The run ended after `frames` frames.
  void Finish(int frames);

 private:
  void Write(const std::string& line);

  std::ofstream out_;
  InputSource* recorded_ = nullptr;
};

}  // namespace rt
