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
  const std::string text = "The game is already running with the save '" + savePath +
                           "'. Close it first: two games on one save would lose each other's progress.";
  std::cerr << "fortress: the game is already running with the save '" << savePath << "' (" << why
            << "); not starting\n";
  if (askPerson) rt::Window::ShowMessage("Fortress", text);
  return nullptr;
}

}  // namespace app
