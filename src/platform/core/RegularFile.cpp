#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rt {

namespace {

// Gathered writes go out in pieces of this size: a trace line is about a hundred bytes.
constexpr size_t kPieceBytes = 64 * 1024;

// What a path that is not a regular file names, as a message says it; empty for a regular file.
std::string Kind(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

std::string NotRegular(const std::string& path, const std::string& kind) {
  return path + ": is " + kind + ", not a regular file";
}

// Why `path` could not be opened: what it names when that is the reason, else the system's words.
std::string OpenError(const std::string& path, int error, const char* doing) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return NotRegular(path, Kind(info.st_mode));
  return path + ": cannot be " + doing + " (" + std::strerror(error) + ")";
}

// Opens without waiting, then keeps the descriptor only for a regular file.
int OpenRegular(const std::string& path, int flags, const char* doing, std::string& error) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = OpenError(path, errno, doing);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = NotRegular(path, Kind(info.st_mode));
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; the flag only mattered for the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::optional<RegularFile> RegularFile::OpenToRead(const std::string& path, std::string& error) {
  const int fd = OpenRegular(path, O_RDONLY, "read", error);
  if (fd < 0) return std::nullopt;
  return RegularFile(fd, path);
}

std::optional<RegularFile> RegularFile::OpenToWrite(const std::string& path, std::string& error) {
  // Not O_TRUNC: the file is emptied only once it is known to be a regular one.
  const int fd = OpenRegular(path, O_WRONLY | O_CREAT, "written", error);
  if (fd < 0) return std::nullopt;
  if (::ftruncate(fd, 0) != 0) {
    error = path + ": cannot be written (" + std::strerror(errno) + ")";
    ::close(fd);
    return std::nullopt;
  }
  return RegularFile(fd, path);
}

std::string RegularFile::CheckWritable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return S_ISREG(info.st_mode) ? std::string() : NotRegular(path, Kind(info.st_mode));
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      pending_(std::move(other.pending_)),
      error_(std::move(other.error_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    pending_ = std::move(other.pending_);
    error_ = std::move(other.error_);
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RegularFile::Fail(const std::string& what, int error) {
  if (error_.empty()) error_ = path_ + ": " + what + " (" + std::strerror(error) + ")";
}

std::optional<std::string> RegularFile::ReadAll(size_t maxBytes, std::string& error) {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path_ + ": cannot be read (" + std::strerror(errno) + ")";
      return std::nullopt;
    }
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      error = path_ + ": is too large (more than " + std::to_string(maxBytes) + " bytes)";
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

bool RegularFile::Write(std::string_view bytes) {
  if (!error_.empty() || fd_ < 0) return false;
  pending_.append(bytes);
  return pending_.size() < kPieceBytes || Flush();
}

bool RegularFile::Flush() {
  if (!error_.empty() || fd_ < 0) return false;
  size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail("cannot be written", n < 0 ? errno : ENOSPC);
      pending_.clear();
      return false;
    }
    done += static_cast<size_t>(n);
  }
  pending_.clear();
  return true;
}

bool RegularFile::Close() {
  if (fd_ < 0) return error_.empty();
  Flush();
  if (::close(std::exchange(fd_, -1)) != 0) Fail("cannot be written to its end", errno);
  return error_.empty();
}

}  // namespace rt
