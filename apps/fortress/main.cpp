// The fortress executable: reads the flags and hands over to the run they ask for.
#include <iostream>

#include "fortress/CommandLine.h"
#include "fortress/HeadlessRun.h"

int main(int argc, char** argv) {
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
  if (!options.headless) std::cerr << "fortress: the window is not available in this build yet; running headless\n";
  // Accepted so that scripts written for later builds run now; say so rather than ignore them.
  if (!options.screenshot.empty()) std::cerr << "fortress: --screenshot needs the window; no picture is saved\n";
  if (options.autoplay) std::cerr << "fortress: --autoplay is not available in this build yet\n";
  if (options.level) std::cerr << "fortress: --level is not available in this build yet\n";
  return app::HeadlessRun(options).Run(std::cout);
}
