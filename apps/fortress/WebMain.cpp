// The fortress in a browser's page: reads the flags the page made of its URL and hands the
// frames over to the browser.
#include <iostream>

#include "fortress/CommandLine.h"
#include "fortress/GameAssets.h"
#include "fortress/StartupProbe.h"
#include "fortress/WebRun.h"

int main(int argc, char** argv) {
  // Both live as long as the page: the browser calls the run's frames after main returns.
  static app::StartupProbe probe;
  app::CommandLine options = app::CommandLine::Parse(argc, argv);
  if (!options.ok()) {
    std::cerr << "fortress: " << options.error << "\n\n" << app::CommandLine::Usage();
    return 2;
  }
  // Where the page's files put them: the game's data beside the program, the save in the
  // folder that the browser's storage keeps.
  if (options.assetDir.empty()) options.assetDir = "/assets";
  if (options.dataDir.empty()) options.dataDir = "/persist";
  app::GameAssets::Use(options);
  probe.Mark(app::StartupProbe::Step::AssetsFound);
  static app::WebRun run(options, probe);
  return run.Start(std::cout);
}
