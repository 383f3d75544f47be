/*
 * Writes down what determines a run (its flags, the saved values it reads, its input and its
 * window time steps) and feeds a recording back in place of the live sources. The constructor
 * opens the files and puts the recorded flags into the options, which later calls use. Store must
 * be called before Input, since both hand the one opened file to a recorder and Input makes one
 * only if Store did not. When replaying and recording at once, the replayed values are what gets
 * recorded.
 */
#include "fortress/RecordedRun.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/ads/LocalAdSettings.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/store/FirstReadStore.h"
#include "platform/store/MemoryStore.h"

namespace app {

namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text and a
// value too large for T. After "12x", out already holds 12, so use it only on success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The flags a recording keeps: those that choose what is played. Input, the save and the
// time steps are kept apart.
std::map<std::string, std::string> Settings(const CommandLine& options) {
  std::map<std::string, std::string> settings{{"seed", std::to_string(options.seed)},
                                              {"frames", std::to_string(options.frames)},
                                              {"frames_given", options.framesGiven ? "1" : "0"},
                                              {"levels", options.levels},
                                              {"mode", options.headless ? "headless" : "window"},
                                              {"autoplay", options.autoplay ? "1" : "0"}};
  // Written only when given, so that on replay a missing entry means no level was chosen.
  if (options.level) settings["level"] = std::to_string(*options.level);
  // The outcome is turned back into its name by trying each name until one parses to the same
  // value.
  if (options.ads)
    for (const char* name : {"player", "finish", "skip", "fail", "nofill"})
      if (rt::LocalAdSettings::OutcomeNamed(name) == options.ads) settings["ads"] = name;
  return settings;
}

// Takes the recorded flags over; the reason when one is bad.
std::string Apply(const std::map<std::string, std::string>& settings, CommandLine& options) {
  auto get = [&](const char* key) -> const std::string* {
    auto found = settings.find(key);
    return found == settings.end() ? nullptr : &found->second;
  };
  // Seed and frame count are required; the other entries may be missing. Options change field by
  // field, so a failure leaves them partly taken over.
  if (const std::string* seed = get("seed"); !seed || !ParseNumber(*seed, options.seed)) return "no seed";
  if (const std::string* frames = get("frames"); !frames || !ParseNumber(*frames, options.frames) || options.frames < 0)
    return "no frame count";
  options.framesGiven = get("frames_given") && *get("frames_given") == "1";
  options.levels = get("levels") ? *get("levels") : "";
  // Cleared first, so a value from the replaying command line does not survive when the recording
  // has none.
  options.ads.reset();
  if (const std::string* ads = get("ads")) {
    options.ads = rt::LocalAdSettings::OutcomeNamed(*ads);
    if (!options.ads) return "an unknown advert outcome";
  }
  options.level.reset();
  if (const std::string* level = get("level")) {
    int n = 0;
    if (!ParseNumber(*level, n) || n < 1) return "a bad level number";
    options.level = n;
  }
  return {};
}

rt::MemoryStore::Values SavedValues(const rt::InputRecording& recording) {
  rt::MemoryStore::Values values;
  for (const rt::SavedValue& v : recording.savedValues) {
    switch (v.type) {
      case rt::SavedValue::Type::Int:
        values[v.key] = v.intValue;
        break;
      case rt::SavedValue::Type::Float:
        values[v.key] = v.floatValue;
        break;
      case rt::SavedValue::Type::String:
        values[v.key] = v.stringValue;
        break;
      // An Int 5 read earlier stays 5, because try_emplace leaves an existing key alone; one read
      // later replaces the 0.
      case rt::SavedValue::Type::Present:
        // Only its presence was asked; a later read of it is recorded after this line.
        values.try_emplace(v.key, 0);
        break;
    }
  }
  return values;
}

}  // namespace

RecordedRun::RecordedRun(const CommandLine& options) : options_(options) {
  // Opened before the run starts, so a path that cannot take the recording (a FIFO, a
  // device, a folder) stops it at once instead of being found out, or waited on, later.
  if (!options_.record.empty()) {
    std::string error;
    recordFile_ = rt::RegularFile::OpenToWrite(options_.record, error);
    if (!recordFile_) {
      error_ = "--record " + error;
      return;
    }
  }
  if (options_.replay.empty()) return;
  std::string error;
  recording_ = rt::InputRecording::Load(options_.replay, error);
  if (!recording_) {
    error_ = error;
    return;
  }
  if (std::string bad = Apply(recording_->settings, options_); !bad.empty()) {
    error_ = options_.replay + ": " + bad + " in its settings";
    // Without this, replaying() would report true for a recording that was refused.
    recording_.reset();
    return;
  }
  const auto failing = recording_->settings.find("save_failing");
  replayStore_ = std::make_unique<rt::MemoryStore>(SavedValues(*recording_),
                                                   failing != recording_->settings.end() && failing->second == "1");
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
RecordedRun::~RecordedRun() = default;

rt::Store* RecordedRun::Store(rt::Store* save) {
  rt::Store* store = replayStore_ ? replayStore_.get() : save;
  if (options_.record.empty() || store == nullptr) return store;
  // The recorder is made here, before the run reads anything, so that every first read of
  // the save is written down.
  auto settings = Settings(options_);
  // Kept so that the replay's store fails to save just as this one did; a recording without the
  // entry replays as not failing.
  settings["save_failing"] = store->SaveFailing() ? "1" : "0";
  recorder_ = std::make_unique<rt::InputRecorder>(std::move(*recordFile_), settings, nullptr);
  firstReads_ = std::make_unique<rt::FirstReadStore>(
      *store, [recorder = recorder_.get()](const rt::SavedValue& value) { recorder->Saved(value); });
  return firstReads_.get();
}

rt::InputSource* RecordedRun::Input(rt::InputSource* source, rt::InputSource* window) {
  if (recording_) {
    replay_ = std::make_unique<rt::InputReplay>(*recording_, window);
    source = replay_.get();
  }
  if (!options_.record.empty()) {
    if (!recorder_) recorder_ = std::make_unique<rt::InputRecorder>(std::move(*recordFile_), Settings(options_), nullptr);
    recorder_->Record(source);
    return recorder_.get();
  }
  return source;
}

float RecordedRun::FrameTime(float measured, bool window) {
  float seconds = measured;
  if (recording_) {
    // Asked before the frame begins, hence the + 1: at frame count 0 this looks up the step of
    // frame 1.
    const auto found = recording_->frameTimes.find(rt::Time::frameCount() + 1);
    if (found != recording_->frameTimes.end()) seconds = found->second;
  }
  if (recorder_ && window) recorder_->FrameTime(rt::Time::frameCount() + 1, seconds);
  return seconds;
}

bool RecordedRun::Over(int framesRun) const {
  // With 600 recorded frames this turns true once 600 have run; a recording without a frame count
  // never ends the run here.
  return recording_ && recording_->frames && framesRun >= *recording_->frames;
}

bool RecordedRun::Finish(int frames) {
  // With no recorder there is nothing to write, which counts as success.
  return recorder_ ? recorder_->Finish(frames) : true;
}

std::string RecordedRun::OutputError() const {
  if (recorder_ && !recorder_->error().empty()) return "--record " + recorder_->error();
  return {};
}

}  // namespace app
