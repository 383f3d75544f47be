#include "fortress/SaveClaim.h"

#include <iostream>

#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/ui/Texts.h"

namespace app {

std::unique_ptr<rt::SaveLock> SaveClaim::Take(const std::string& savePath, bool askPerson, bool* taken) {
  *taken = true;
  if (savePath.empty()) return nullptr;
  rt::SaveLock::Outcome outcome = rt::SaveLock::Outcome::Failed;
  std::string why;
  std::unique_ptr<rt::SaveLock> lock = rt::SaveLock::Take(savePath, &outcome, &why);
  if (outcome == rt::SaveLock::Outcome::Failed) {
    rt::Log::Warning("Store: the save '" + savePath + "' is not locked for this run: " + why);
  }
  if (outcome != rt::SaveLock::Outcome::Held) return lock;

  *taken = false;
  // In the system's language: the save, which keeps the player's, is the other game's now.
  // Short lines: a message box does not wrap them, and a phone's screen is narrow.
  rt::Texts::Use(rt::Texts::FromSystem());
  const std::string text = rt::Texts::Format("app.already_running", {savePath});
  std::cerr << "fortress: the game is already running with the save '" << savePath << "' (" << why
            << "); not starting\n";
  if (askPerson) rt::Window::ShowMessage("Fortress", text);
  return nullptr;
}

}  // namespace app
