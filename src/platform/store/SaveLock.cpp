#include "platform/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rt {

std::unique_ptr<SaveLock> SaveLock::Take(const std::string& savePath, Outcome* outcome, std::string* why) {
  const std::string path = savePath + kSuffix;
  // Never through a link, never blocking on a FIFO put in its place; read-only when the
  // folder or the file cannot be written (a lock needs no writing).
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0) {
    *outcome = Outcome::Failed;
    *why = "cannot open '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  struct stat entry {};
  if (fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode)) {
    close(fd);
    *outcome = Outcome::Failed;
    *why = "'" + path + "' is not a regular file";
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      *outcome = Outcome::Held;
      *why = "another running game holds '" + path + "'";
    } else {
      *outcome = Outcome::Failed;
      *why = "cannot lock '" + path + "': " + std::strerror(error);
    }
    return nullptr;
  }
  *outcome = Outcome::Taken;
  why->clear();
  return std::unique_ptr<SaveLock>(new SaveLock(fd, path));
}

SaveLock::~SaveLock() { close(fd_); }

}  // namespace rt
