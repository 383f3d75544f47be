#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/SaveFile.h"
#include "platform/store/Store.h"
#include "platform/store/StoreWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

/// The store the game saves its progress in: one SQLite file. A change is applied in memory at
/// once (every read after it sees it) and written to the file by a StoreWriter off the game
/// thread, changes close together in one commit, in their order; coins picked up in play are
/// in the file within a second. What must be durable when its call returns waits for the
/// writer: a group of changes (StoreTransaction::Commit: a purchase, a reset), DeleteAll and
/// closing. A level end's KeepBackup is written at once but not waited for: Saving() holds
/// until it is in the file. A change the file cannot take (a full disk) is kept,
/// read back from memory, and written with the next change that succeeds. The file is read
/// once, when it is opened: reads answer from memory, so a read costs no file access (the HUD
/// reads the coins every frame). A change made to the file by another program while the game
/// runs is not seen; the checksums find it at the next start.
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
  /// from at the next start), by the writer, before any change of the run reaches the file.
  /// `writes` says where the writer works: on a thread of its own, or at the end of each frame
  /// where there are no threads.
  static std::unique_ptr<SqliteStore> Open(const std::string& filePath,
                                           StoreWriter::Mode writes = StoreWriter::kDefaultMode);
  /// Open, or when that gives nothing an empty MemoryStore with an error line saying that
  /// progress is not saved: the game always starts.
  static std::unique_ptr<Store> OpenOrMemory(const std::string& filePath,
                                             StoreWriter::Mode writes = StoreWriter::kDefaultMode);

  /// Closes the file once every change is written (after a last try at writing what the file
  /// could not take before).
  ~SqliteStore() override;

  /// The file this store lives in.
  const std::string& path() const { return path_; }

  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool SaveFailing() const override { return writer_ != nullptr && writer_->failing(); }
  /// Has the writer commit the changes so far at once, without waiting for it, and asks it for
  /// a copy of the file as of them at path() + ".backup" (whole or not at all; a warning when it
  /// cannot be made). True.
  bool KeepBackup() override;
  /// The changes of the last KeepBackup are on their way: neither in the file nor met a disk
  /// that would not take them (SaveFailing() then tells).
  bool Saving() const override;
  void AfterFrame() override;

  /// Waits until every change so far is in the file and every backup asked for is made; false
  /// when the file could not take the changes.
  bool Settle();
  /// What the writer has done so far.
  StoreWriter::Counters counters() const { return writer_->counters(); }

 private:
  using Value = std::variant<int, float, std::string>;
  using Pending = StoreWriter::Batch;

  SqliteStore(sqlite3* db, std::string path);
  struct Opened {
    std::unique_ptr<SqliteStore> store;
    SaveFile::Check check;  // why there is no store
  };
  static Opened Attempt(const std::string& filePath, StoreWriter::Mode writes);
  static std::unique_ptr<SqliteStore> Start(sqlite3* db, const std::string& path, SaveFile::Verdict found,
                                            StoreWriter::Mode writes);
  // Reads every entry of the file into saved_.
  int Load();
  // The value a read of key gives: a pending write's, else the file's; nullptr when absent.
  const Value* Find(const std::string& key) const;
  bool Record(const std::string& key, std::optional<Value> value);
  // Applies the changes made outside any transaction to the copy in memory and hands them to
  // the writer.
  void Hand();
  // On the writer: one commit of a batch; the backup.
  bool Commit(const Pending& batch, std::string* cause);
  void Backup(bool erased);
  bool WriteRow(const std::string& key, const Value& value);
  bool DeleteRow(const std::string& key);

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
  // The last level end's changes, hurried to the file.
  StoreWriter::Ticket levelEnd_;

  // What the file holds once the writer has written every change handed to it, key by key.
  std::map<std::string, Value> saved_;
  // Changes not handed to the writer yet (those of open transactions).
  Pending pending_;
  // pending_ as each open transaction found it, the innermost last.
  std::vector<Pending> before_;
  // Work units the statement being run may still use (the writer's).
  int budget_ = SaveFile::kCallBudget;
  // Made last, once the file is set up, and gone first: it writes through db_.
  std::unique_ptr<StoreWriter> writer_;
};

}  // namespace rt
