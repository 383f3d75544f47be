/*
 * Stores log lines in memory, optionally echoes them to stderr, and answers questions about what
 * was logged. The answers cover only the lines still kept.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace rt {

namespace {
// A run that logs without end (a warning every frame) must not eat the memory.
constexpr size_t kMaxKeptLines = 100000;
}

void Log::Write(LogLevel level, std::string_view text) {
  // At 100000 lines the oldest 50000 go in one step, so the costly shift of the rest is rare.
  if (lines_.size() >= kMaxKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
  lines_.push_back({level, std::string(text)});
  if (echo_) {
    const char* prefix = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
}

int Log::Count(LogLevel level, std::string_view text) {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.level == level && l.text == text; }));
}

int Log::Count(LogLevel level) {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

// Matches part of a line at any level, whereas Count compares the whole text.
bool Log::Contains(std::string_view fragment) {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace rt
