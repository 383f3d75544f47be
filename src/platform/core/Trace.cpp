/*
 * Formats events as lines of JSON and writes them to one trace file, held in a single static
 * State. Open ends the previous trace and clears the ids and name counts. Emit then builds a line
 * from the frame number, the clock and the caller's fields, with strings escaped, and hands it to
 * the file. Id keeps its labels in the same State. The clock origin is independent of the file:
 * Open and Close leave it as it was.
 */
#include "platform/core/Trace.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Time.h"

namespace rt {

struct Trace::State {
  std::optional<RegularFile> file;
  bool open = false;
  // Holds a failure to open, or the one Close copied from the file; while a file is open, Error
  // also asks the file itself.
  std::string error;
  double origin = 0.0;
  // Keyed by the runtime's instance id, which is never reused within a process.
  std::unordered_map<int, std::string> ids;
  std::unordered_map<std::string, int> countByName;
  // Emit's line buffer, kept between calls so that its memory is reused.
  std::string line;
};

Trace::State& Trace::state() {
  static State instance;
  return instance;
}

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendNumber(std::string& out, double value) {
  // JSON has no infinities or NaN; a broken number is written as null rather than as bad JSON.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  // Six significant digits: 1234567.0 gives 1.23457e+06, and 0.1f gives 0.1 without its float
  // tail.
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  out += buffer;
}

}  // namespace

void Trace::Value::AppendJson(std::string& out) const {
  if (const bool* b = std::get_if<bool>(&value_)) {
    out += *b ? "true" : "false";
  } else if (const int64_t* i = std::get_if<int64_t>(&value_)) {
    out += std::to_string(*i);
  } else if (const double* d = std::get_if<double>(&value_)) {
    AppendNumber(out, *d);
  } else {
    AppendEscaped(out, std::get<std::string>(value_));
  }
}

bool Trace::Open(const std::string& path) {
  Close();
  State& s = state();
  // Cleared after Close, which may just have stored the previous file's error here.
  s.error.clear();
  s.file = RegularFile::OpenToWrite(path, s.error);
  if (!s.file) return false;
  s.open = true;
  s.ids.clear();
  s.countByName.clear();
  return true;
}

bool Trace::Close() {
  State& s = state();
  if (s.file) {
    s.file->Close();
    // The error must be copied before reset destroys the file, and an error stored earlier is
    // kept.
    if (s.error.empty()) s.error = s.file->error();
    s.file.reset();
  }
  s.open = false;
  return s.error.empty();
}

const std::string& Trace::Error() {
  State& s = state();
  if (s.error.empty() && s.file) return s.file->error();
  return s.error;
}

void Trace::Flush() {
  State& s = state();
  if (s.file) s.file->Flush();
}

bool Trace::IsOpen() { return state().open; }

void Trace::SetClockOrigin() { state().origin = Time::timeAsDouble(); }

void Trace::Emit(std::string_view event, std::initializer_list<Field> fields) {
  State& s = state();
  if (!s.open) return;
  std::string& line = s.line;
  line.clear();
  line += "{\"f\":";
  line += std::to_string(Time::frameCount());
  line += ",\"t\":";
  // Milliseconds are enough to tell events apart and keep the text the same on every machine.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", Time::timeAsDouble() - s.origin);
  line += buffer;
  line += ",\"ev\":";
  AppendEscaped(line, event);
  for (const Field& field : fields) {
    line += ',';
    AppendEscaped(line, field.key);
    line += ':';
    field.value.AppendJson(line);
  }
  line += "}\n";
  s.file->Write(line);
}

std::string Trace::Id(const GameObject& object) {
  State& s = state();
  if (!s.open) return {};
  auto found = s.ids.find(object.GetInstanceID());
  if (found != s.ids.end()) return found->second;
  // The name is read only when the object is first traced, so a later rename changes neither its
  // id nor the counts.
  const int number = ++s.countByName[object.name];
  std::string id = object.name + "#" + std::to_string(number);
  s.ids.emplace(object.GetInstanceID(), id);
  return id;
}

}  // namespace rt
