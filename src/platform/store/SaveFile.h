#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

/// The files of a save as the store sees them: how to look at one without changing it, tell
/// damage apart from a cause that passes (a full disk, a missing permission), set a damaged
/// one aside, and keep and restore a backup of a good one.
class SaveFile {
 public:
  SaveFile() = delete;

  enum class Verdict {
    Usable,
    Empty,        // a database with nothing in it, e.g. a zero-byte file: nothing to lose
    Outdated,     // a good store of the first schema, without checksums: to be migrated
    Damaged,      // not a store, or a store whose bytes changed: set aside
    Unavailable,  // a fine file that cannot be used now (full disk, no permission, I/O error)
    Busy,         // locked by another program right now
    Newer,        // written by a newer game: left alone so that game still finds it
    Refused,      // not a regular file: never opened at all
  };
  struct Check {
    Check() = default;
    Check(Verdict verdict, std::string reason, std::set<std::string> keys = {})
        : verdict(verdict), reason(std::move(reason)), keys(std::move(keys)) {}
    Verdict verdict = Verdict::Usable;
    std::string reason;
    /// The keys a Usable or Outdated file holds.
    std::set<std::string> keys;
  };

  using Value = std::variant<int, float, std::string>;
  /// The type of the value in a row.
  enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

  // Raise it with every change of the table, and teach Examine and Migrate the older ones.
  static constexpr int kSchemaVersion = 2;
  /// The longest key plus value an entry may hold.
  static constexpr std::size_t kMaxEntryBytes = 1 << 20;
  /// The backup's name is the save's name with this added.
  static constexpr const char* kBackupSuffix = ".backup";
  /// Work units (a thousand virtual machine steps each) one statement of the running game
  /// may take, and one look at a file when it is opened: the look at a save of a hundred
  /// thousand entries fits, a file built to keep a statement busy is stopped early.
  static constexpr int kCallBudget = 2000;
  static constexpr int kCheckBudget = 10000;

  /// The statements that make the table of a new file.
  static const std::string& CreateSchema();
  /// Settings for every connection to a file that may have been tampered with: the file's
  /// schema runs no code, limits are far below SQLite's defaults, and every statement stops
  /// once it has used *budget work units (the caller refills it before each statement).
  static void Harden(sqlite3* db, int* budget);
  /// Why the store may not write the file at path (a read-only file or folder, another
  /// user's): the cause for a connection SQLite opened read-only.
  static std::string WhyNotWritable(const std::string& path);
  /// The verdict and cause for a failed SQLite call.
  static Check Failed(sqlite3* db, int rc);
  /// Why path, or a file SQLite keeps beside it, is not one the store may open (a FIFO, a
  /// socket, a device, a folder, a link to one of those); empty when it may.
  static std::string NotRegular(const std::string& path);
  /// Looks at an existing file: lets SQLite roll back a hot journal first, then checks it
  /// read-only, every entry's checksum included.
  static Check Examine(const std::string& path);
  /// How a save holding `keys` has lost progress its backup still holds (the backup holds keys
  /// it lacks: an emptied file, rows deleted by hand), as "lacks 2 of the 9 values its backup
  /// ... holds (...)"; empty when it has not, or when there is no usable backup to tell by.
  static std::string LostAgainstBackup(const std::string& path, const std::set<std::string>& keys);
  /// Why the write-ahead log beside path was not written for the file at path (it belongs to
  /// another save); empty when it was, or when it cannot be told. Every commit of the store
  /// carries the file's first page, which holds the save's identity (its application id): a
  /// log whose committed frames give another identity, or none, is not this file's.
  static std::string ForeignLog(const std::string& path);
  /// A fresh identity for a new save file: random, never 0 (0 marks a file made before saves
  /// had one).
  static int32_t NewIdentity();
  /// Upgrades a file Examine found Outdated; SQLITE_OK or the error.
  static int Migrate(sqlite3* db);
  /// Renames a damaged file and its side files to a name no other file has. The new name,
  /// or nullopt with the reason in *error.
  static std::optional<std::string> SetAside(const std::string& path, std::string* error);
  /// Renames the side files of path (its write-ahead log and its index) aside under the name
  /// SetAside would give the file, keeping the file itself. That name, or nullopt with the
  /// reason in *error.
  static std::optional<std::string> SetSideFilesAside(const std::string& path, std::string* error);
  /// Writes a copy of db's file beside path, under a temporary name first, synced, then
  /// renamed, so a backup is always whole. False with the reason in *error.
  ///
  /// A copy that holds less than the backup it would replace (LostAgainstBackup) replaces it
  /// only when `erased`, the store's values having been erased on purpose; *shrunk then says
  /// what the backup loses. Otherwise the backup is kept and *error says why.
  static bool WriteBackup(sqlite3* db, const std::string& path, std::string* error, bool erased = false,
                          std::string* shrunk = nullptr);
  /// Puts the backup of path in its place when the backup is a good store. True when done;
  /// *what then says which backup was used, else why none was.
  static bool RestoreBackup(const std::string& path, std::string* what);
  /// Every value of a file that cannot be written, for a run kept in memory; nullopt when
  /// it cannot be read either. *withoutLog tells that only the file could be read, not the
  /// write-ahead log beside it, so the latest changes may be missing.
  static std::optional<MemoryStore::Values> ReadAll(const std::string& path, bool* withoutLog = nullptr);

  /// The checksum of an entry, over its key, kind and value as stored.
  static int64_t Sum(const std::string& key, int kind, const Value& value);
  /// The checksum of the entry in a row whose value is in column valueColumn.
  static int64_t Sum(const std::string& key, int kind, sqlite3_stmt* row, int valueColumn);

 private:
  // The name SetAside gives path: one that neither a file nor its side files have.
  static std::string AsideName(const std::string& path);
  // Renames the side files of path to those of aside.
  static bool MoveSideFiles(const std::string& path, const std::string& aside, std::string* error);
};

}  // namespace rt
