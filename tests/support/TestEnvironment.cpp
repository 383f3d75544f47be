// Settings every test process starts with, before any test runs. Tests draw with SDL's
// offscreen driver and its software renderer and play to a dummy audio device: CI has no
// display and no sound card, and the machine's GL drivers leave allocations behind at exit
// that the sanitizer build would count as leaks (the pixels are the same). A value already
// set in the environment wins, so a developer can watch a test in a real window. The
// assets are the source tree's. The system's language is English whatever the developer's
// is: a game started by a test (the headless runs) takes its language from it.
#include <cstdlib>

#include "platform/assets/Assets.h"

namespace {

const bool kEnvironmentSet = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  rt::Assets::UseFolder(FORTRESS_ASSET_DIR);
  return true;
}();

}  // namespace
