#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/store/SaveFile.h"
#include "platform/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

/// The store the game saves its progress in: one SQLite file, every write committed to it
/// before the call returns. A write the file cannot take (a full disk) is kept in memory,
/// read back from there, and written with the next write that succeeds. The file is read
/// once, when it is opened: reads answer from a copy in memory that every write keeps
/// equal to the file, so a read costs no file access (the HUD reads the coins every frame).
/// A change made to the file by another program while the game runs is not seen; the
/// checksums find it at the next start.
class SqliteStore final : public Store {
 public:
  /// Opens the store file at filePath, creating it when absent. A file that cannot be opened
  /// or is not a valid store is renamed aside (filePath + ".corrupt-" + local time stamp),
  /// an error naming it is logged and a fresh store is started in its place. nullptr, with
  /// an error line, when no usable file can be had: the path is empty, the fresh file cannot
  /// be made, the file is locked by another program, or it was written by a newer version of
  /// the game (such a file is left in place untouched).
  ///
  /// A good file is copied to its backup as it is opened (the copy a damaged save is restored
  /// from at the next start): before Open returns, or with `backupAside` on a thread of its
  /// own, so a start does not wait for the copy's disk syncs (tens of ms on a busy disk); the
  /// copy is then one state of the file between the open and the end of the copy, and the
  /// store's next backup (KeepBackup) and its closing wait for it.
  static std::unique_ptr<SqliteStore> Open(const std::string& filePath, bool backupAside = false);
  /// Open, or when that gives nothing an empty MemoryStore with an error line saying that
  /// progress is not saved: the game always starts.
  static std::unique_ptr<Store> OpenOrMemory(const std::string& filePath, bool backupAside = false);

  /// Closes the file after a last try at writing what the file could not take before.
  ~SqliteStore() override;

  /// The file this store lives in.
  const std::string& path() const { return path_; }

  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool SaveFailing() const override { return failing_; }
  /// Writes a copy of the file as it is now to path() + ".backup" (whole or not at all);
  /// false, with a warning, when it cannot.
  bool KeepBackup() override;

 private:
  using Value = std::variant<int, float, std::string>;
  // Writes not in the file yet: each key's last value (nullopt: deleted), after clearing
  // every key when `cleared`.
  struct Pending {
    std::map<std::string, std::optional<Value>> changes;
    bool cleared = false;
  };

  SqliteStore(sqlite3* db, std::string path);
  struct Opened {
    std::unique_ptr<SqliteStore> store;
    SaveFile::Check check;  // why there is no store
  };
  static Opened Attempt(const std::string& filePath, bool backupAside);
  // Waits for the open's backup made aside, if one is under way, and logs why it failed.
  void FinishBackupAside();
  static std::unique_ptr<SqliteStore> Start(sqlite3* db, const std::string& path, SaveFile::Verdict found);
  // Reads every entry of the file into saved_.
  int Load();
  // The value a read of key gives: a pending write's, else the file's; nullptr when absent.
  const Value* Find(const std::string& key) const;
  bool Record(const std::string& key, std::optional<Value> value);
  bool Flush();
  bool WriteRow(const std::string& key, const Value& value);
  bool DeleteRow(const std::string& key);
  void LogFailure(const std::string& what);

  int ReadInt(const std::string& key, int defaultValue) override;
  float ReadFloat(const std::string& key, float defaultValue) override;
  std::string ReadString(const std::string& key, const std::string& defaultValue) override;
  void BeginTransaction() override;
  bool EndTransaction(bool commit) override;

  sqlite3* db_ = nullptr;
  std::string path_;
  // Prepared once when the file is opened and reused by every call.
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // Writes the save's identity (its application id) into the commit under way.
  sqlite3_stmt* stamp_ = nullptr;
  int identity_ = 0;
  // Values were erased in this run and the backup has not followed yet.
  bool erased_ = false;

  // What the file holds, key by key, kept equal to it by every write that reaches it.
  std::map<std::string, Value> saved_;
  Pending pending_;
  // pending_ as each open transaction found it, the innermost last.
  std::vector<Pending> before_;
  // The last flush failed; cleared by the next one that succeeds.
  bool failing_ = false;
  // Work units the statement being run may still use.
  int budget_ = SaveFile::kCallBudget;
  // The open's backup, when made aside; its error (empty: none) is read once it has ended.
  std::thread backupAside_;
  std::string backupAsideError_;
};

}  // namespace rt
