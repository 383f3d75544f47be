/*
 * Both functions search the same compiled-in array, and Open is the one path from here to the
 * system's opener; a refusal leaves only a log warning.
 */
#include "game/ui/menus/LinkAllowList.h"

#include <algorithm>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

bool LinkAllowList::Allows(std::string_view address) {
  // The match is exact: a trailing slash or a different letter case is enough to be refused.
  return std::find(kLinks.begin(), kLinks.end(), address) != kLinks.end();
}

bool LinkAllowList::Open(std::string_view address) {
  if (!Allows(address)) {
    rt::Log::Warning("Link refused: \"" + std::string(address) + "\" is not one of the game's pages");
    return false;
  }
  // The listed constant is what goes out, never the caller's copy of it.
  const std::string_view* listed = std::find(kLinks.begin(), kLinks.end(), address);
  rt::Trace::Emit("link", {{"address", *listed}});
  rt::Application::OpenURL(std::string(*listed));
  return true;
}
