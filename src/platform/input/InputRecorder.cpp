/*
 * Copies a run's input to a file while passing it on to the runtime. The constructors write the
 * header line first, as the reader demands; Poll, FrameTime and Saved add lines during the run,
 * and Finish adds the last one and closes the file. The text comes from InputRecording, and all of
 * it goes through Write, which does nothing without a file.
 */
#include "platform/input/InputRecorder.h"

#include <utility>

#include "platform/core/Time.h"
#include "platform/input/InputRecording.h"

namespace rt {

InputRecorder::InputRecorder(RegularFile file, const std::map<std::string, std::string>& settings,
                             InputSource* recorded)
    : out_(std::move(file)), recorded_(recorded) {
  Write(InputRecording::HeaderLine(settings));
}

InputRecorder::InputRecorder(const std::string& path, const std::map<std::string, std::string>& settings,
                             InputSource* recorded)
    : out_(RegularFile::OpenToWrite(path, openError_)), recorded_(recorded) {
  Write(InputRecording::HeaderLine(settings));
}

const std::string& InputRecorder::error() const { return out_ ? out_->error() : openError_; }

void InputRecorder::Write(const std::string& line) {
  if (!out_) return;
  out_->Write(line);
  out_->Write("\n");
  out_->Flush();
}

void InputRecorder::Poll(std::vector<InputEvent>& out) {
  // The caller's list may already hold events; only those the source adds from here on are
  // recorded.
  const size_t first = out.size();
  if (recorded_ != nullptr) recorded_->Poll(out);
  // Polled at the start of the frame, once its number is set.
  for (size_t i = first; i < out.size(); ++i) Write(InputRecording::EventLine(Time::frameCount(), out[i]));
}

void InputRecorder::FrameTime(int frame, float seconds) { Write(InputRecording::FrameTimeLine(frame, seconds)); }

void InputRecorder::Saved(const SavedValue& value) { Write(InputRecording::SavedValueLine(value)); }

bool InputRecorder::Finish(int frames) {
  Write(InputRecording::EndLine(frames));
  return out_ ? out_->Close() : false;
}

}  // namespace rt
