#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// The runtime's log: every line is kept (tests read them) and echoed to stderr unless
/// echo is off.
class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  static const std::vector<LogLine>& Lines() { return lines_; }
  /// How many lines of this level have exactly this text.
  static int Count(LogLevel level, std::string_view text);
  /// How many lines of this level there are.
  static int Count(LogLevel level);
  static bool Contains(std::string_view fragment);
  static void Clear() { lines_.clear(); }
  static void SetEcho(bool echo) { echo_ = echo; }

 private:
  static inline std::vector<LogLine> lines_;
  static inline bool echo_ = true;
};

}  // namespace rt
