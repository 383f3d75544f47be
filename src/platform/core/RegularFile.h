#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

/// A file the run reads or writes by a path it was given (a recording to replay, a trace, a
/// recording, a screenshot): only ever a regular file, opened without waiting. A FIFO would
/// block an ordinary open until someone came to the other end, a device never ends or takes
/// nothing in, a folder is no file: each is refused at once, with an error that says what
/// the path names ("/tmp/x: is a FIFO, not a regular file"). A link to a regular file is
/// followed, as the path's owner asked for it.
///
/// Writes are gathered and written in large pieces; the first write or close that fails is
/// kept in error(), and so is every later one refused, so that a run can end saying so
/// instead of losing its output silently. Game thread.
class RegularFile {
 public:
  /// Opens `path` to read; nullopt with `error` set when it cannot be read or is not a
  /// regular file.
  static std::optional<RegularFile> OpenToRead(const std::string& path, std::string& error);
  /// Opens `path` to write from its start: a new file (made with mode 0644 less the umask),
  /// or a regular file, emptied; nullopt with `error` set otherwise.
  static std::optional<RegularFile> OpenToWrite(const std::string& path, std::string& error);
  /// Says why `path` could not be written to, without opening it (a file not there yet is
  /// fine): for a check before a run starts of a path written at its end.
  static std::string CheckWritable(const std::string& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  /// Closes the file if still open (what a failing close says is then lost: call Close).
  ~RegularFile();

  /// The whole file, when it holds at most `maxBytes`; nullopt with `error` set otherwise.
  std::optional<std::string> ReadAll(size_t maxBytes, std::string& error);

  /// Adds `bytes` to what is written; false once a write has failed.
  bool Write(std::string_view bytes);
  /// Writes out what was gathered; false once a write has failed.
  bool Flush();
  /// Flushes and closes; false when that or any earlier write failed.
  bool Close();

  /// The first failure of a write or of the close, naming the path; empty while all is well.
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  RegularFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void Fail(const std::string& what, int error);

  int fd_ = -1;
  std::string path_;
  std::string pending_;
  std::string error_;
};

}  // namespace rt
