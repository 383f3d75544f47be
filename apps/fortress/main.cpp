// The fortress executable: reads the flags and hands over to the run they ask for.
#include <iostream>
#include <string>
#include <utility>

#include "fortress/CommandLine.h"
#include "fortress/GameAssets.h"
#include "fortress/HeadlessRun.h"
#include "fortress/StartupProbe.h"
#include "fortress/WindowRun.h"
#include "platform/core/RegularFile.h"

int main(int argc, char** argv) {
  app::StartupProbe probe;
  const app::CommandLine options = app::CommandLine::Parse(argc, argv);
  if (!options.ok()) {
    std::cerr << "fortress: " << options.error << "\n\n" << app::CommandLine::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::CommandLine::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "fortress " << FORTRESS_VERSION << "\n";
    return 0;
  }
  // Paths the run writes must take what is written: a FIFO or a device there would hang the
  // run or swallow its output, so the run does not start (the files are opened, and checked
  // again, when they are first written).
  for (const auto& [flag, path] : {std::pair<const char*, const std::string&>{"--trace", options.trace},
                                   {"--screenshot", options.screenshot}}) {
    if (path.empty()) continue;
    if (const std::string bad = rt::RegularFile::CheckWritable(path); !bad.empty()) {
      std::cerr << "fortress: " << flag << " " << bad << '\n';
      return 2;
    }
  }
  app::GameAssets::Use(options);
  probe.Mark(app::StartupProbe::Step::AssetsFound);
  if (options.headless) {
    if (!options.screenshot.empty()) std::cerr << "fortress: --screenshot needs the window; no picture is saved\n";
    return app::HeadlessRun(options).Run(std::cout);
  }
  return app::WindowRun(options, probe).Run(std::cout);
}
