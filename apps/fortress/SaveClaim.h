#pragma once

#include <memory>
#include <string>

#include "platform/store/SaveLock.h"

namespace app {

/// A run's claim on its save: the lock taken before the store opens the file, and what the
/// player is told when another game already runs with that save.
class SaveClaim {
 public:
  /// The exit code of a run that did not start because the save is taken.
  static constexpr int kTakenExitCode = 3;

  /// Takes the lock of the save at savePath. nullptr when another game holds it: a line on
  /// stderr says so and, when `askPerson` (a window run a person watches), a message box
  /// too; the run then ends with kTakenExitCode without touching the save. A lock that cannot
  /// be had for another reason is logged and the run goes on without one (also nullptr, with
  /// *taken true).
  static std::unique_ptr<rt::SaveLock> Take(const std::string& savePath, bool askPerson, bool* taken);
};

}  // namespace app
