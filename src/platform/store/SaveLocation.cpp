/*
 * Settles on one data folder from the argument or the environment, then creates it; a folder that
 * can't be made ends the search instead of trying the next candidate.
 */
#include "platform/store/SaveLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Unset and empty variables both come back as "", so callers need one test.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string SaveLocation::SaveFilePath(const std::optional<std::string>& dataDir) {
  fs::path folder;
  if (dataDir) {
    if (dataDir->empty()) {
      Log::Error("Store: the data folder given is empty");
      return "";
    }
    folder = *dataDir;
  } else {
    // The XDG rules say a relative $XDG_DATA_HOME is invalid and to be ignored.
    const fs::path xdg = Environment("XDG_DATA_HOME");
    const fs::path home = Environment("HOME");
    // False for an empty path too, so an unset variable also falls through to HOME.
    if (xdg.is_absolute()) {
      folder = xdg / "fortress";
    } else if (!home.empty()) {
      folder = home / ".local" / "share" / "fortress";
    } else {
      Log::Error("Store: neither HOME nor an absolute XDG_DATA_HOME is set; there is no data folder for the save file");
      return "";
    }
  }

  std::error_code error;
  fs::create_directories(folder, error);
  // An existing folder sets no error. The error is tested first because is_directory would
  // overwrite its message.
  if (error || !fs::is_directory(folder, error)) {
    Log::Error("Store: cannot make the data folder '" + folder.string() + "': " +
               (error ? error.message() : "it is not a folder"));
    return "";
  }
  return (folder / kFileName).string();
}

}  // namespace rt
