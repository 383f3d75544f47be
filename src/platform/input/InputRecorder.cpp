/*
 * Turns what happens in a run into lines of InputRecording's format and appends them to one file.
 * The constructor writes the header first, because Load refuses a recording that begins with
 * anything else. All lines go through Write, which drops them once the stream has failed, so the
 * run itself goes on undisturbed.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecording.h"

namespace rt {

InputRecorder::InputRecorder(const std::string& path, const std::map<std::string, std::string>& settings,
                             InputSource* recorded)
    : out_(path, std::ios::binary | std::ios::trunc), recorded_(recorded) {
  if (!out_) {
    Log::Error("Recording: cannot write " + path + "; the run is not recorded");
    return;
  }
  Write(InputRecording::HeaderLine(settings));
}

void InputRecorder::Write(const std::string& line) {
  if (!out_) return;
  out_ << line << '\n';
  out_.flush();
}

void InputRecorder::Poll(std::vector<InputEvent>& out) {
  // Events already in `out` did not come from this source; only those appended after this point
  // are written down.
  const size_t first = out.size();
  if (recorded_ != nullptr) recorded_->Poll(out);
  // Polled at the start of the frame, once its number is set.
  for (size_t i = first; i < out.size(); ++i) Write(InputRecording::EventLine(Time::frameCount(), out[i]));
}

void InputRecorder::FrameTime(int frame, float seconds) { Write(InputRecording::FrameTimeLine(frame, seconds)); }

void InputRecorder::Saved(const SavedValue& value) { Write(InputRecording::SavedValueLine(value)); }

void InputRecorder::Finish(int frames) { Write(InputRecording::EndLine(frames)); }

}  // namespace rt
