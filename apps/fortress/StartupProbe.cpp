/*
 * Turns the moments a start passes through into milliseconds from one origin, which the
 * constructor fixes once by taking the process's age off the steady clock's reading. Mark writes
 * into a table indexed by step, where a negative value stands for a step not reached, and Summary
 * and Report read that table. The kernel's figures serve only to find the age; the steps
 * themselves are measured on the steady clock.
 */
#include "fortress/StartupProbe.h"

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace app {

namespace {

// Seconds the process has existed, from the kernel's record of its start; nothing where
// that cannot be read.
std::optional<double> SecondsSinceProcessStart() {
#if defined(__linux__)
  std::ifstream stat("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The command name, in parentheses, may itself hold spaces and parentheses.
  const size_t close = text.rfind(')');
  // An unreadable file leaves the text empty, so it ends here too.
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  // After the name: state (field 3) ... starttime (field 22, clock ticks after boot).
  std::string field;
  // Twenty reads into the same string: the last one leaves field 22 in it.
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return std::nullopt;
  const long ticks = sysconf(_SC_CLK_TCK);
  // The boot-time clock also counts time spent suspended, as the kernel's start time does, so the
  // two can be subtracted.
  timespec boot{};
  if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return std::nullopt;
  // With 100 ticks a second, a field of 123456 is 1234.56 s after boot; at 1234.60 s the age is
  // 0.04 s.
  const double started = std::stod(field) / static_cast<double>(ticks);
  const double now = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
  // A start in the future or long ago (a clock that does not match) is not believed.
  if (now < started || now - started > 60.0) return std::nullopt;
  return now - started;
#else
  return std::nullopt;
#endif
}

// Indexed by Step, so the order must follow the enum; Summary relies on the three-character "_ms"
// ending.
constexpr std::array<std::string_view, StartupProbe::kSteps> kFieldNames = {
    "main_ms",    "assets_ms", "store_ms",       "video_ms", "window_ms",
    "renderer_ms", "content_ms", "scene_ms", "first_frame_ms", "audio_ms"};

}  // namespace

StartupProbe::StartupProbe() {
  const Clock::time_point now = Clock::now();
  origin_ = now;
  if (std::optional<double> age = SecondsSinceProcessStart())
    origin_ = now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*age));
  originClockMs_ = std::chrono::duration<double, std::milli>(origin_.time_since_epoch()).count();
  // Zero would be a possible time, so unmarked steps hold -1. Filling comes before the first Mark,
  // which it would otherwise wipe out.
  at_.fill(-1.0);
  Mark(Step::Main);
}

void StartupProbe::Mark(Step step) {
  at_[static_cast<size_t>(step)] = std::chrono::duration<double, std::milli>(Clock::now() - origin_).count();
}

std::string_view StartupProbe::FieldName(Step step) { return kFieldNames[static_cast<size_t>(step)]; }

std::string StartupProbe::Summary() const {
  std::string line;
  char number[32];
  for (int i = 0; i < kSteps; ++i) {
    if (at_[static_cast<size_t>(i)] < 0.0) continue;
    std::snprintf(number, sizeof number, "%.1f", at_[static_cast<size_t>(i)]);
    if (!line.empty()) line += ", ";
    std::string_view name = kFieldNames[static_cast<size_t>(i)];
    // Drops the "_ms": "first_frame_ms" at 41.26 is written as "first_frame 41.3".
    line.append(name.substr(0, name.size() - 3)).append(" ").append(number);
  }
  return line;
}

void StartupProbe::Report(bool trace) const {
  auto at = [this](Step step) { return At(step); };
  // Unlike the summary, the trace line keeps its full set of fields: a step not marked appears as
  // -1.
  if (trace)
    rt::Trace::Emit("startup", {{"main_ms", at(Step::Main)},
                              {"assets_ms", at(Step::AssetsFound)},
                              {"store_ms", at(Step::StoreOpened)},
                              {"video_ms", at(Step::VideoStarted)},
                              {"window_ms", at(Step::WindowOpened)},
                              {"renderer_ms", at(Step::RendererMade)},
                              {"content_ms", at(Step::ContentRegistered)},
                              {"scene_ms", at(Step::SceneBuilt)},
                              {"first_frame_ms", at(Step::FirstFrameDrawn)},
                              {"audio_ms", at(Step::AudioOpened)},
                              {"clock_us", static_cast<int64_t>(originClockMs_ * 1000.0)}});
  rt::Log::Info("Start-up, ms since the process started: " + Summary());
}

}  // namespace app
