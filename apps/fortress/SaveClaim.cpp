#include "fortress/SaveClaim.h"

#include <iostream>

#include "platform/core/Log.h"
#include "platform/render/Window.h"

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
  // Short lines: a message box does not wrap them, and a phone's screen is narrow.
  const std::string text = "The game is already running with this save:\n" + savePath +
                           "\n\nClose it first: two games on one save\nwould lose each other's progress.";
  std::cerr << "fortress: the game is already running with the save '" << savePath << "' (" << why
            << "); not starting\n";
  if (askPerson) rt::Window::ShowMessage("Fortress", text);
  return nullptr;
}

}  // namespace app
