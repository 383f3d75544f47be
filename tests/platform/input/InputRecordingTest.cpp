#include "platform/input/InputRecording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/ScriptedInput.h"

namespace {

namespace fs = std::filesystem;

// Gives a test the path of a temporary file and removes the file afterwards, also when an
// assertion ended the test early.
class InputRecordingTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side from writing to the same file.
  // Within one process the path is the same for each test, which works because they run one after
  // another.
  InputRecordingTest() : file_(fs::path(::testing::TempDir()) / ("recording_" + std::to_string(getpid()) + ".rec")) {}
  // Removing a file that was never written is no error here: the call just returns false.
  ~InputRecordingTest() override { fs::remove(file_); }

  // Replaces whatever the file held. Binary mode keeps line ends as given, and the temporary
  // stream is closed at the end of the statement, so the text is on disk before anything loads it.
  void WriteFile(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }

  fs::path file_;
};

// Positions are compared with == and no tolerance, because a recording has to bring back the very
// same floats.
bool SameEvent(const rt::InputEvent& a, const rt::InputEvent& b) {
  return a.type == b.type && a.key == b.key && a.position.x == b.position.x && a.position.y == b.position.y &&
         a.pointer == b.pointer;
}

// What a run did comes back exactly: events in their frames and order (positions to the
// bit), time steps, saved values with any bytes, the settings and the length.
TEST_F(InputRecordingTest, ARecordedRunReadsBackExactlyAndReplaysInItsFrames) {
  // The coordinates are chosen to be hard to write as text: 0.1 and 1/3 have no exact binary
  // value, so a format that prints too few digits returns a neighbouring float and fails.
  const std::vector<rt::InputEvent> events{
      {rt::InputEvent::Type::PointerMove, rt::Key::None, {0.1f, 719.9f}, 1},
      {rt::InputEvent::Type::PointerDown, rt::Key::None, {1.0f / 3.0f, 2.5f}, 1},
      {rt::InputEvent::Type::KeyDown, rt::Key::F11, {}, 0},
      {rt::InputEvent::Type::PointerUp, rt::Key::None, {1.0f / 3.0f, 2.5f}, 10},
      {rt::InputEvent::Type::Quit, rt::Key::None, {}, 0}};
  rt::SavedValue name;
  name.key = "Name";
  name.type = rt::SavedValue::Type::String;
  // The length is given because the text starts with a zero byte: built from the bare pointer, the
  // string would be empty. The other two bytes, 0xff and a quote, would break a format that put
  // them into JSON unchanged.
  name.stringValue = std::string("\0\xff\"", 3);
  {
    // The block ends the recorder and the first runtime before the file is read and the second
    // runtime is made.
    rt::Runtime runtime;
    rt::ScriptedInput script;
    // Frames 2 and 5 get two events each, to check their order within a frame. Frames 1 and 4 stay
    // empty, to check that nothing slips into a neighbouring frame.
    script.QueueAt(2, events[0]);
    script.QueueAt(2, events[1]);
    script.QueueAt(3, events[2]);
    script.QueueAt(5, events[3]);
    script.QueueAt(5, events[4]);
    // The recorder stands between script and runtime: it takes its events from the script and is
    // itself the runtime's input source below.
    rt::InputRecorder recorder(file_.string(), {{"seed", "7"}, {"level", "3"}}, &script);
    ASSERT_TRUE(recorder.ok());
    recorder.Saved(name);
    runtime.SetInputSource(&recorder);
    for (int frame = 1; frame <= 5; ++frame) {
      // The time step is reported before the frame it belongs to is run, under the same number,
      // counted from 1.
      recorder.FrameTime(frame, 1.0f / 61.0f);
      runtime.RunFrame(1.0f / 61.0f);
    }
    // The length has to be given: a run may go on after its last event, and the frames without
    // events leave no event that would show them.
    recorder.Finish(5);
  }

  std::string error;
  const std::optional<rt::InputRecording> recording = rt::InputRecording::Load(file_.string(), error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->settings, (std::map<std::string, std::string>{{"seed", "7"}, {"level", "3"}}));
  EXPECT_EQ(recording->savedValues, std::vector<rt::SavedValue>{name});
  EXPECT_EQ(recording->frames, 5);
  ASSERT_EQ(recording->frameTimes.size(), 5u);
  EXPECT_EQ(recording->frameTimes.at(3), 1.0f / 61.0f);

  // Played back, each frame gets its own events, in order, and no others.
  rt::Runtime runtime;
  rt::InputReplay replay(*recording);
  runtime.SetInputSource(&replay);
  const std::vector<std::pair<int, std::vector<rt::InputEvent>>> expected{
      {1, {}}, {2, {events[0], events[1]}}, {3, {events[2]}}, {4, {}}, {5, {events[3], events[4]}}};
  for (const auto& [frame, want] : expected) {
    // The frame is run first, so that the frame count names the frame whose events are then asked
    // for. The assertion on it keeps the replay and the table of expected events in step.
    runtime.RunFrame(1.0f / 61.0f);
    ASSERT_EQ(rt::Time::frameCount(), frame);
    std::vector<rt::InputEvent> got;
    replay.Poll(got);
    // Stops the test on a wrong number of events, since the loop below reads as many as are
    // expected.
    ASSERT_EQ(got.size(), want.size()) << "frame " << frame;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(SameEvent(got[i], want[i])) << "frame " << frame << " event " << i;
  }
}

// A file that is not a whole recording is refused with its name, the line and the fault,
// and nothing half-read is played.
TEST_F(InputRecordingTest, ABadFileIsRefusedNamingTheLineAndTheFault) {
  const std::string header = "{\"recording\":1,\"settings\":{}}\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", ": empty, not a recording"},
      {"{\"f\":1,\"dt\":0.1}\n", ":1: the first line is not a recording's"},
      {"{\"recording\":2}\n", ":1: a recording of another version"},
      {header + "not json\n", ":2: not JSON"},
      {header + "{\"f\":-1,\"ev\":\"quit\"}\n", ":2: no frame number (f)"},
      {header + "{\"f\":1,\"ev\":\"jump\"}\n", ":2: an unknown event \"jump\""},
      {header + "{\"f\":1,\"ev\":\"down\",\"x\":1}\n", ":2: a pointer event without x and y"},
      {header + "{\"f\":1,\"ev\":\"key_down\",\"key\":100000}\n", ":2: a key that does not exist"},
      {header + "{\"saved\":\"Coins\",\"int\":4294967296}\n", ":2: a saved int out of range"},
      {header + "{\"saved\":\"Name\",\"string_hex\":\"4g\"}\n", ":2: a saved string that is not hex"},
      {header + "{\"f\":1,\"dt\":-0.5}\n", ":2: dt is not a time step of 0 to 0.1 s"},
      // A step no window frame takes: one of 1e30 s would never end, one of 1000 s jumps
      // the whole level in a frame.
      {header + "{\"f\":1,\"dt\":0.016}\n{\"f\":10,\"dt\":1e30}\n", ":3: dt is not a time step of 0 to 0.1 s"},
      {header + "{\"f\":10,\"dt\":1000}\n", ":2: dt is not a time step of 0 to 0.1 s"},
      {header + "{\"f\":10,\"dt\":0.1001}\n", ":2: dt is not a time step of 0 to 0.1 s"},
      {header + "{\"f\":1,\"ev\":\"down\",\"x\":1e300,\"y\":1}\n", ":2: a pointer position out of range"},
      {header + "{\"saved\":\"Speed\",\"float\":1e300}\n", ":2: a saved float out of range"},
      {header + "{\"f\":1,\"ev\":\"quit\",\"x\":" + std::string(10000, '[') + "}\n", ":2: nested too deep"},
  };
  for (const auto& c : cases) {
    WriteFile(c.text);
    std::string error;
    EXPECT_FALSE(rt::InputRecording::Load(file_.string(), error)) << c.text;
    EXPECT_EQ(error, file_.string() + c.error) << c.text;
  }
  // The longest step a window frame takes is played, as the recorder wrote it.
  WriteFile(header + "{\"f\":1,\"dt\":" + nlohmann::json(static_cast<float>(rt::InputRecording::kMaxFrameSeconds)).dump() +
            "}\n");
  std::string error;
  const std::optional<rt::InputRecording> longest = rt::InputRecording::Load(file_.string(), error);
  ASSERT_TRUE(longest) << error;
  EXPECT_FLOAT_EQ(longest->frameTimes.at(1), 0.1f);

  EXPECT_FALSE(rt::InputRecording::Load((file_.string() + ".none"), error));
  EXPECT_EQ(error, file_.string() + ".none: cannot be read (No such file or directory)");
}

// Only a regular file is read, and never waited on: a folder, a FIFO with no writer (whose
// ordinary open would wait for ever) or a device is named for what it is, and a file
// larger than the cap is refused before it fills the memory.
TEST_F(InputRecordingTest, APathThatIsNoRecordingSaysWhatItIs) {
  const fs::path folder = file_.string() + ".d";
  fs::create_directories(folder);
  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {folder.string(), folder.string() + ": is a folder, not a regular file"},
      {fifo.string(), fifo.string() + ": is a FIFO, not a regular file"},
      {"/dev/zero", "/dev/zero: is a character device, not a regular file"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(rt::InputRecording::Load(c.path, error));
    EXPECT_EQ(error, c.error);
  }
  {
    std::ofstream big(file_, std::ios::binary);
    big << "{\"recording\":1}\n";
  }
  fs::resize_file(file_, rt::InputRecording::kMaxBytes + 1);
  std::string error;
  EXPECT_FALSE(rt::InputRecording::Load(file_.string(), error));
  EXPECT_EQ(error, file_.string() + ": is too large (more than 67108864 bytes)");
  fs::remove_all(folder);
}

}  // namespace
