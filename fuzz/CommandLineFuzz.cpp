// Splits arbitrary bytes at NUL bytes into arguments and reads them as the game's command
// line: every input is either accepted or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fortress/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  size_t start = 0;
  while (start <= bytes.size()) {
    const size_t end = bytes.find('\0', start);
    const size_t stop = end == std::string_view::npos ? bytes.size() : end;
    args.push_back(bytes.substr(start, stop - start));
    start = stop + 1;
  }
  const app::CommandLine line = app::CommandLine::Parse(args);
  // Whatever was accepted is in range.
  if (line.ok() && (line.frames < 0 || (line.level && *line.level < 1))) std::abort();
  return 0;
}
