#pragma once

#include <vector>

#include "platform/input/InputRecording.h"
#include "platform/input/InputSource.h"

namespace rt {

/// Plays a recording back: in each frame, the events recorded in the frame of that number
/// (Time::frameCount()), in their order. With the window as `window`, the window's own
/// events are read too (so it stays responsive) and dropped, but a quit (the window closed)
/// still ends the run.
class InputReplay : public InputSource {
 public:
  explicit InputReplay(const InputRecording& recording, InputSource* window = nullptr)
      : recording_(recording), window_(window) {}

  void Poll(std::vector<InputEvent>& out) override;

 private:
  const InputRecording& recording_;
  InputSource* window_ = nullptr;
  std::vector<InputEvent> windowEvents_;
};

}  // namespace rt
