#pragma once

#include <memory>
#include <string>

namespace rt {

/// The claim of one running game on a save: an advisory lock (flock) on a file beside it,
/// taken before the store opens the save and held until the game ends. A second game on the
/// same save finds it taken and leaves the save alone, so two runs never write over each
/// other's progress. The lock belongs to the open file: it goes with the process however that
/// ends, so a killed game leaves no lock behind (the lock file itself stays, harmlessly).
class SaveLock {
 public:
  static constexpr const char* kSuffix = ".lock";

  enum class Outcome {
    Taken,   // this run holds the save
    Held,    // another running game holds it
    Failed,  // no lock could be had (no folder, no permission); the game goes on without one
  };

  /// Tries once, without waiting, to take the lock of the save at savePath (savePath +
  /// kSuffix, made when missing). *why says, for Held and Failed, what stands in the way.
  static std::unique_ptr<SaveLock> Take(const std::string& savePath, Outcome* outcome, std::string* why);

  /// Lets the lock go.
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  const std::string& path() const { return path_; }

 private:
  SaveLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_;
  std::string path_;
};

}  // namespace rt
