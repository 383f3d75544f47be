#pragma once

#include <memory>
#include <string>

#include "platform/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

/// The store the game saves its progress in: one SQLite file, every write committed to it
/// before the call returns.
class SqliteStore final : public Store {
 public:
  /// Opens the store file at filePath, creating it when absent. A file that cannot be opened
  /// or is not a valid store is renamed aside (filePath + ".corrupt-" + local time stamp),
  /// an error naming it is logged and a fresh store is started in its place. nullptr, with
  /// an error line, when no usable file can be had: the path is empty, the fresh file cannot
  /// be made, the file is locked by another program, or it was written by a newer version of
  /// the game (such a file is left in place untouched).
  static std::unique_ptr<SqliteStore> Open(const std::string& filePath);
  /// Open, or when that gives nothing an empty MemoryStore with an error line saying that
  /// progress is not saved: the game always starts.
  static std::unique_ptr<Store> OpenOrMemory(const std::string& filePath);

  /// Closes the file; every write has already been committed.
  ~SqliteStore() override;

  /// The file this store lives in.
  const std::string& path() const { return path_; }

  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

 private:
  SqliteStore(sqlite3* db, std::string path);
  static std::unique_ptr<SqliteStore> Start(sqlite3* db, const std::string& path, bool createSchema);
  bool Fetch(const std::string& key, int kind);
  bool BindKey(sqlite3_stmt* statement, const char* verb, const std::string& key);
  void Run(sqlite3_stmt* statement, const char* verb, const std::string& key);
  void LogFailure(const std::string& what);

  int ReadInt(const std::string& key, int defaultValue) override;
  float ReadFloat(const std::string& key, float defaultValue) override;
  std::string ReadString(const std::string& key, const std::string& defaultValue) override;

  sqlite3* db_ = nullptr;
  std::string path_;
  // Prepared once when the file is opened and reused by every call.
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace rt
