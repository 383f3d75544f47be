#pragma once

#include <map>
#include <optional>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/store/SavedValue.h"

namespace rt {

/// A recorded run, as InputRecorder writes it and InputReplay plays it back: the settings
/// the run was started with (the app's own, as text), every input event with the frame it
/// came in, the time step of each frame of a window run, the saved values the run found
/// before it changed them, and its length in frames.
///
/// The file is one JSON object per line, written as the run goes, so a run that is killed
/// keeps what it did up to then:
///
///     {"recording":1,"settings":{"seed":"7","level":"3"}}
///     {"saved":"Coins","int":120}
///     {"f":61,"dt":0.016667}
///     {"f":245,"ev":"down","p":1,"x":612.5,"y":180}
///     {"frames":2840}
///
/// Events are "down", "up", "move" (with pointer p and pixels x, y), "key_down" and
/// "key_up" (with key, the number of rt::Key) and "quit". Saved strings are hex-coded bytes
/// ("string_hex"), since a saved string may hold any bytes.
struct InputRecording {
  static constexpr int kVersion = 1;
  /// The longest time step a frame takes: a window frame that took longer advances the game
  /// by this much only, and a recording holding a longer one is refused.
  static constexpr double kMaxFrameSeconds = 0.1;
  /// A recording is read whole, and refused when larger: several hours of a window run.
  static constexpr size_t kMaxBytes = 64u << 20;

  std::map<std::string, std::string> settings;
  std::map<int, std::vector<InputEvent>> events;
  std::map<int, float> frameTimes;
  std::vector<SavedValue> savedValues;
  /// Frames the run lasted; unset when it did not end cleanly (the file was cut short).
  std::optional<int> frames;

  /// Reads a recording; on failure nothing, and `error` names the file, the line and what
  /// is wrong with it. Only a regular file is read, and never waited on: a folder, FIFO or
  /// device is refused saying what it is.
  static std::optional<InputRecording> Load(const std::string& path, std::string& error);
  /// Reads `text` as the content of a recording called `name` (used in the error).
  static std::optional<InputRecording> Parse(std::string_view text, const std::string& name, std::string& error);

  /// The lines of the file, without their line breaks.
  static std::string HeaderLine(const std::map<std::string, std::string>& settings);
  static std::string EventLine(int frame, const InputEvent& event);
  static std::string FrameTimeLine(int frame, float seconds);
  static std::string SavedValueLine(const SavedValue& value);
  static std::string EndLine(int frames);
};

}  // namespace rt
