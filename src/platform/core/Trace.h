#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

namespace rt {

class GameObject;

/// The event trace: one JSON object per line, written as things happen, so a run can be
/// checked from outside and two runs compared line by line. Every line carries `f` (the
/// frame), `t` (scaled seconds since the scene that set the clock origin loaded) and `ev`
/// (the event name), then the event's own fields in the order given. It is an observer:
/// nothing is written, and Emit costs almost nothing, unless a trace file was opened.
/// Game thread only.
class Trace {
 public:
  /// One field value: an integer, a floating-point number, a bool or a string.
  class Value {
   public:
    Value(bool value) : value_(value) {}  // NOLINT(google-explicit-constructor)
    template <class T>
      requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Value(T value) : value_(static_cast<int64_t>(value)) {}  // NOLINT(google-explicit-constructor)
    template <class T>
      requires std::is_floating_point_v<T>
    Value(T value) : value_(static_cast<double>(value)) {}  // NOLINT(google-explicit-constructor)
    Value(const char* value) : value_(std::string(value)) {}      // NOLINT(google-explicit-constructor)
    Value(std::string_view value) : value_(std::string(value)) {}  // NOLINT(google-explicit-constructor)
    Value(std::string value) : value_(std::move(value)) {}         // NOLINT(google-explicit-constructor)

    /// The value as JSON text; numbers in a fixed short form, so equal runs give equal text.
    void AppendJson(std::string& out) const;

   private:
    std::variant<bool, int64_t, double, std::string> value_;
  };

  struct Field {
    std::string_view key;
    Value value;
  };

  /// Opens (empties) the trace file and starts a fresh set of ids. False, with Error() saying
  /// why, when it cannot be written or is not a regular file (a FIFO is refused at once,
  /// never waited on); nothing is traced then.
  static bool Open(const std::string& path);
  /// Flushes and closes the file; later Emits write nothing. False when a write or the close
  /// failed: the trace is not whole, and Error() says why.
  static bool Close();
  /// Hands the lines written so far to the file, for a reader that follows it while the run
  /// goes on (a browser's console).
  static void Flush();
  static bool IsOpen();
  /// Why the trace could not be opened or written, naming the file; empty while all is well.
  /// A run checks it as it goes and ends when it is set.
  static const std::string& Error();

  /// Writes one line: f, t, ev, then `fields`. Nothing when no trace file is open.
  static void Emit(std::string_view event, std::initializer_list<Field> fields = {});

  /// A stable id for the run: the object's name and the order in which objects of that name
  /// were first traced ("EnemySoldier#3"). The same object always gets the same id; ids
  /// never depend on addresses or on anything outside the run. Empty when no file is open.
  static std::string Id(const GameObject& object);

  /// Makes `t` count from now; the level scene calls it when it is built.
  static void SetClockOrigin();

 private:
  struct State;
  static State& state();
};

}  // namespace rt
