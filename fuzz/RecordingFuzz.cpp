// Feeds arbitrary bytes to the recording reader (what --replay reads) and plays what it
// accepts: it must refuse a bad recording with one short line naming the line, never crash,
// hang or read out of bounds, and what it accepts must be playable: every time step finite and
// within a window frame's, every pointer position finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<rt::InputRecording> recording = rt::InputRecording::Parse(text, "run.rec", error);
  if (!recording) {
    if (error.empty() || error.size() > 1024) std::abort();
    return 0;
  }
  for (const auto& [frame, seconds] : recording->frameTimes)
    if (frame < 0 || !std::isfinite(seconds) || seconds < 0.0f ||
        seconds > static_cast<float>(rt::InputRecording::kMaxFrameSeconds))
      std::abort();
  for (const auto& [frame, events] : recording->events) {
    if (frame < 0) std::abort();
    for (const rt::InputEvent& event : events)
      if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) std::abort();
  }
  if (recording->frames && *recording->frames < 0) std::abort();
  return 0;
}
