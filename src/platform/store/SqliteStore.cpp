#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SaveFile.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

using Verdict = SaveFile::Verdict;
using Kind = SaveFile::Kind;

// Lets a short lock by another program (a backup tool reading the file) pass instead of
// failing the call.
constexpr int kBusyTimeoutMs = 1000;

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

// Durability: WAL journal with synchronous=FULL. A commit appends the change to the -wal
// file and fsyncs it before sqlite3_step returns. So a committed write survives a killed
// process (its bytes were handed to the OS before the call returned, which in itself is
// enough for that case) and a power loss or OS crash (the fsync). synchronous=NORMAL would
// skip that fsync in WAL mode and could lose the last writes at a power loss; a DELETE
// journal with FULL is as safe but pays several fsyncs per commit instead of one. A commit
// torn by a power loss fails its WAL checksum and is dropped on the next open, so the file
// always reads as of some committed write.
int Configure(sqlite3* db) {
#if defined(__EMSCRIPTEN__)
  // In a browser the file lives in the page's memory and the browser's storage takes a copy
  // of it between frames, when no commit is half done: the rollback journal is enough, and a
  // write-ahead log would need memory shared between connections that the page lacks.
  constexpr const char* kJournalMode = "PRAGMA journal_mode = DELETE";
  constexpr const char* kJournal = "delete";
#else
  constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
  constexpr const char* kJournal = "wal";
#endif
  {
    sqlite3_stmt* journal = nullptr;
    int rc = sqlite3_prepare_v2(db, kJournalMode, -1, &journal, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(journal);
    const std::string mode = rc == SQLITE_ROW ? ColumnText(journal, 0) : "";
    sqlite3_finalize(journal);
    if (rc != SQLITE_ROW) return rc;
    // Some file systems cannot share the WAL index; the rollback journal kept then is
    // durable too with synchronous=FULL, only slower.
    if (mode != kJournal) {
      Log::Warning("Store: save file '" + std::string(sqlite3_db_filename(db, "main")) +
                   "' cannot use a write-ahead log; keeping journal mode " + mode);
    }
  }
  return sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

// Resets a kept statement when a call is done with it, so that it holds no read lock and
// no binding to the caller's strings.
class Use {
 public:
  explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  sqlite3_stmt* statement_;
};

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_STATIC: the string outlives the statement's use, which Use ends.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

SqliteStore::Opened SqliteStore::Attempt(const std::string& filePath, StoreWriter::Mode writes) {
  if (filePath.empty()) return {nullptr, {Verdict::Refused, "no save file path was given"}};
  const std::string quoted = "'" + filePath + "'";
  if (const std::string odd = SaveFile::NotRegular(filePath); !odd.empty()) {
    return {nullptr, {Verdict::Refused, odd}};
  }

  std::error_code error;
  const fs::file_type type = fs::symlink_status(filePath, error).type();
  if (type == fs::file_type::none) {
    return {nullptr, {Verdict::Refused, "it cannot be looked at (" + error.message() + ")"}};
  }
  std::string restored;
  if (type != fs::file_type::not_found) {
    // A log that another save wrote would be replayed into this one: it goes aside first.
    if (const std::string foreign = SaveFile::ForeignLog(filePath); !foreign.empty()) {
      std::string why;
      const std::optional<std::string> aside = SaveFile::SetSideFilesAside(filePath, &why);
      if (!aside) {
        Log::Error("Store: the write-ahead log '" + filePath + "-wal' does not belong to save file " + quoted + " (" +
                   foreign + ") and " + why);
        return {nullptr, {Verdict::Unavailable, why}};
      }
      Log::Error("Store: the write-ahead log '" + filePath + "-wal' does not belong to save file " + quoted + " (" +
                 foreign + "); it is kept as '" + *aside + "-wal' and the save is used without it");
    }
    SaveFile::Check check = SaveFile::Examine(filePath);
    // A save that has lost values its backup still holds (emptied, rows deleted) is damage:
    // backed up as it is, it would take the progress from the backup too.
    if (check.verdict == Verdict::Usable || check.verdict == Verdict::Empty || check.verdict == Verdict::Outdated) {
      if (std::string lost = SaveFile::LostAgainstBackup(filePath, check.keys); !lost.empty()) {
        check = {Verdict::Damaged, "it " + lost};
      }
    }
    if (check.verdict == Verdict::Usable || check.verdict == Verdict::Empty || check.verdict == Verdict::Outdated) {
      sqlite3* db = nullptr;
      const int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
      if (rc != SQLITE_OK) {
        check = SaveFile::Failed(db, rc);
      } else if (sqlite3_db_readonly(db, "main") == 1) {
        check = {Verdict::Unavailable, SaveFile::WhyNotWritable(filePath)};
      } else {
        std::unique_ptr<SqliteStore> store = Start(db, filePath, check.verdict, writes);
        if (store == nullptr) return {nullptr, {Verdict::Unavailable, "it cannot be set up"}};
        // The file just passed every check: the run's first good copy, made by the writer
        // before any change of the run reaches the file.
        if (check.verdict != Verdict::Empty) store->writer_->AskBackup(false);
        return {std::move(store), check};
      }
      sqlite3_close(db);
    }
    switch (check.verdict) {
      case Verdict::Damaged:
        break;
      case Verdict::Newer:
        Log::Error("Store: save file " + quoted + " is not used: " + check.reason + "; it is left as it is");
        return {nullptr, check};
      default:
        Log::Error("Store: save file " + quoted + " cannot be used now: " + check.reason + "; it is left as it is");
        return {nullptr, check};
    }
    std::string why;
    const std::optional<std::string> aside = SaveFile::SetAside(filePath, &why);
    if (!aside) {
      Log::Error("Store: save file " + quoted + " is damaged (" + check.reason + ") and " + why);
      return {nullptr, {Verdict::Unavailable, why}};
    }
    std::string backup;
    if (SaveFile::RestoreBackup(filePath, &backup)) {
      Log::Error("Store: save file " + quoted + " is damaged (" + check.reason + "); it is kept as '" + *aside +
                 "' and " + backup);
      Opened opened = Attempt(filePath, writes);
      if (opened.store != nullptr) return opened;
      restored = "the backup could not be opened";
    } else {
      Log::Error("Store: save file " + quoted + " is damaged (" + check.reason + "); it is kept as '" + *aside +
                 "' and a fresh store is started: " + backup);
    }
  }

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    SaveFile::Check check = SaveFile::Failed(db, rc);
    Log::Error("Store: cannot create save file " + quoted + ": " + check.reason);
    sqlite3_close(db);
    return {nullptr, check};
  }
  std::unique_ptr<SqliteStore> store = Start(db, filePath, Verdict::Empty, writes);
  if (store == nullptr) return {nullptr, {Verdict::Unavailable, "it cannot be set up"}};
  // A new save (the old one removed, or damaged with no backup to restore): the first backup
  // of it may replace one of an earlier save, and says so.
  store->erased_ = true;
  return {std::move(store), {Verdict::Empty, restored, {}}};
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& filePath, StoreWriter::Mode writes) {
  Opened opened = Attempt(filePath, writes);
  if (opened.store == nullptr && opened.check.verdict == Verdict::Refused) {
    Log::Error("Store: save file '" + filePath + "' is not used: " + opened.check.reason);
  }
  return std::move(opened.store);
}

std::unique_ptr<Store> SqliteStore::OpenOrMemory(const std::string& filePath, StoreWriter::Mode writes) {
  Opened opened = Attempt(filePath, writes);
  if (opened.store != nullptr) return std::move(opened.store);
  if (opened.check.verdict == Verdict::Refused) {
    Log::Error("Store: save file '" + filePath + "' is not used: " + opened.check.reason);
  }
  // A good file that cannot be written now still gives the run its progress.
  std::optional<MemoryStore::Values> values;
  bool withoutLog = false;
  if (opened.check.verdict == Verdict::Unavailable || opened.check.verdict == Verdict::Busy) {
    values = SaveFile::ReadAll(filePath, &withoutLog);
  }
  std::string read;
  if (values && withoutLog) {
    read = "; the save was read without its write-ahead log '" + filePath +
           "-wal', which cannot be read, so its latest changes are missing";
  } else if (values && !values->empty()) {
    read = "; the saved progress was read";
  }
  Log::Error("Store: progress is kept in memory for this run and not saved" + read);
  return std::make_unique<MemoryStore>(values.value_or(MemoryStore::Values{}), true);
}

std::unique_ptr<SqliteStore> SqliteStore::Start(sqlite3* db, const std::string& path, SaveFile::Verdict found,
                                                StoreWriter::Mode writes) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
  SaveFile::Harden(db, &store->budget_);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  store->budget_ = SaveFile::kCheckBudget;
  int rc = Configure(db);
  if (rc == SQLITE_OK && found == Verdict::Empty) {
    rc = sqlite3_exec(db, SaveFile::CreateSchema().c_str(), nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK && found == Verdict::Outdated) rc = SaveFile::Migrate(db);
  const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  };
  // The save's identity, given once; every commit writes it again (see Commit).
  if (rc == SQLITE_OK) {
    sqlite3_stmt* read = nullptr;
    prepare("PRAGMA application_id", &read);
    if (rc == SQLITE_OK) rc = sqlite3_step(read) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(db);
    store->identity_ = rc == SQLITE_OK ? sqlite3_column_int(read, 0) : 0;
    sqlite3_finalize(read);
  }
  if (rc == SQLITE_OK && store->identity_ == 0) {
    store->identity_ = SaveFile::NewIdentity();
    rc = sqlite3_exec(db, ("PRAGMA application_id = " + std::to_string(store->identity_)).c_str(), nullptr, nullptr,
                      nullptr);
  }
  const std::string stamp = "PRAGMA application_id = " + std::to_string(store->identity_);
  prepare(stamp.c_str(), &store->stamp_);
  prepare("INSERT OR REPLACE INTO entries(key, kind, value, sum) VALUES (?1, ?2, ?3, ?4)", &store->set_);
  prepare("DELETE FROM entries WHERE key = ?1", &store->delete_);
  prepare("DELETE FROM entries", &store->deleteAll_);
  if (rc == SQLITE_OK) rc = store->Load();
  if (rc != SQLITE_OK) {
    Log::Error("Store: cannot set up save file '" + path + "': " + SaveFile::Failed(db, rc).reason);
    return nullptr;
  }
  SqliteStore* self = store.get();
  store->writer_ = std::make_unique<StoreWriter>(
      writes, [self](const Pending& batch, std::string* cause) { return self->Commit(batch, cause); },
      [self](bool erased) { self->Backup(erased); }, path);
  return store;
}

// Every entry is read once, here; reads answer from memory from then on (the HUD reads the
// coins every frame) and every write goes through to the file. The sums were checked when
// the file was opened; an entry that fails its sum now was changed in between and is left
// out, as a read of it would have given its default.
int SqliteStore::Load() {
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value, sum FROM entries", -1, &rows, nullptr);
  if (rc != SQLITE_OK) return rc;
  budget_ = SaveFile::kCheckBudget;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    std::string key = ColumnText(rows, 0);
    const int kind = sqlite3_column_int(rows, 1);
    if (SaveFile::Sum(key, kind, rows, 2) != sqlite3_column_int64(rows, 3)) {
      Log::Error("Store: the entry '" + key.substr(0, 60) + "' in save file '" + path_ +
                 "' does not match its checksum; its default is used");
      continue;
    }
    const int storage = sqlite3_column_type(rows, 2);
    if (kind == SaveFile::kInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(rows, 2);
      // Only a hand-edited file holds more than 32 bits.
      if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        saved_.insert_or_assign(std::move(key), static_cast<int>(value));
      }
    } else if (kind == SaveFile::kFloat && storage == SQLITE_FLOAT) {
      // Exact: the double was made from a float.
      saved_.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(rows, 2)));
    } else if (kind == SaveFile::kFloat && storage == SQLITE_NULL) {
      saved_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
    } else if (kind == SaveFile::kString && storage == SQLITE_TEXT) {
      saved_.insert_or_assign(std::move(key), ColumnText(rows, 2));
    }
  }
  sqlite3_finalize(rows);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  // Writes of transactions still open are dropped, as their destruction would have.
  if (!before_.empty()) pending_ = std::move(before_.front());
  before_.clear();
  if (writer_ != nullptr) {
    Hand();
    writer_->Close();  // writes everything, or says what is lost
    writer_.reset();
  }
  for (sqlite3_stmt* statement : {set_, delete_, deleteAll_, stamp_}) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

const SqliteStore::Value* SqliteStore::Find(const std::string& key) const {
  const auto change = pending_.changes.find(key);
  if (change != pending_.changes.end()) return change->second ? &*change->second : nullptr;
  if (pending_.cleared) return nullptr;
  const auto entry = saved_.find(key);
  return entry != saved_.end() ? &entry->second : nullptr;
}

int SqliteStore::ReadInt(const std::string& key, int defaultValue) {
  const Value* value = Find(key);
  const int* i = value != nullptr ? std::get_if<int>(value) : nullptr;
  return i != nullptr ? *i : defaultValue;
}

float SqliteStore::ReadFloat(const std::string& key, float defaultValue) {
  const Value* value = Find(key);
  const float* f = value != nullptr ? std::get_if<float>(value) : nullptr;
  return f != nullptr ? *f : defaultValue;
}

std::string SqliteStore::ReadString(const std::string& key, const std::string& defaultValue) {
  const Value* value = Find(key);
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : defaultValue;
}

bool SqliteStore::HasKey(const std::string& key) { return Find(key) != nullptr; }

bool SqliteStore::SetInt(const std::string& key, int value) { return Record(key, value); }

bool SqliteStore::SetFloat(const std::string& key, float value) { return Record(key, value); }

bool SqliteStore::SetString(const std::string& key, const std::string& value) { return Record(key, value); }

bool SqliteStore::DeleteKey(const std::string& key) { return Record(key, std::nullopt); }

bool SqliteStore::DeleteAll() {
  pending_ = Pending{{}, true};
  if (!before_.empty()) return true;
  // A reset is in the file when the call returns.
  Hand();
  return writer_->Sync();
}

bool SqliteStore::Record(const std::string& key, std::optional<Value> value) {
  const size_t size = key.size() + (value && std::holds_alternative<std::string>(*value)
                                        ? std::get<std::string>(*value).size()
                                        : 0);
  if (size > SaveFile::kMaxEntryBytes) {
    // It could never reach the file, and would keep every later write from reaching it.
    Log::Error("Store: the value of '" + key.substr(0, 60) + "' is not saved: " + std::to_string(size) +
               " bytes of key and value, more than the " + std::to_string(SaveFile::kMaxEntryBytes) + " allowed");
    return false;
  }
  pending_.changes[key] = std::move(value);
  if (before_.empty()) Hand();
  return true;
}

bool SqliteStore::WriteRow(const std::string& key, const Value& value) {
  Use use(set_);
  if (BindText(set_, 1, key) != SQLITE_OK) return false;
  int rc = SQLITE_OK;
  int kind = SaveFile::kString;
  if (const int* i = std::get_if<int>(&value)) {
    kind = SaveFile::kInt;
    rc = sqlite3_bind_int64(set_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    kind = SaveFile::kFloat;
    rc = std::isnan(*f) ? sqlite3_bind_null(set_, 3) : sqlite3_bind_double(set_, 3, *f);
  } else {
    rc = BindText(set_, 3, std::get<std::string>(value));
  }
  sqlite3_bind_int(set_, 2, kind);
  sqlite3_bind_int64(set_, 4, SaveFile::Sum(key, kind, value));
  return rc == SQLITE_OK && sqlite3_step(set_) == SQLITE_DONE;
}

bool SqliteStore::DeleteRow(const std::string& key) {
  Use use(delete_);
  return BindText(delete_, 1, key) == SQLITE_OK && sqlite3_step(delete_) == SQLITE_DONE;
}

void SqliteStore::Hand() {
  if (pending_.empty()) return;
  // The copy in memory is what the file holds once the writer is done.
  bool removed = pending_.cleared && !saved_.empty();
  if (pending_.cleared) saved_.clear();
  for (const auto& [key, value] : pending_.changes) {
    if (value) {
      saved_.insert_or_assign(key, *value);
    } else {
      removed = saved_.erase(key) > 0 || removed;
    }
  }
  writer_->Hand(std::move(pending_));
  pending_ = Pending{};
  // Values erased on purpose (a reset) would make the save hold less than its backup, which
  // the next start takes for damage: the backup follows at once.
  if (removed) {
    writer_->AskBackup(true);
    erased_ = false;
  }
}

// On the writer: every change of the batch goes into one commit, so the file holds all of
// them or none.
bool SqliteStore::Commit(const Pending& batch, std::string* cause) {
  budget_ = SaveFile::kCallBudget;
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The first page goes into every commit with the save's identity on it, so a write-ahead
  // log beside the file tells whose it is (SaveFile::ForeignLog).
  if (ok) {
    Use use(stamp_);
    ok = sqlite3_step(stamp_) == SQLITE_DONE;
  }
  if (ok && batch.cleared) {
    Use use(deleteAll_);
    ok = sqlite3_step(deleteAll_) == SQLITE_DONE;
  }
  for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it) {
    ok = it->second ? WriteRow(it->first, *it->second) : DeleteRow(it->first);
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    *cause = SaveFile::Failed(db_, sqlite3_errcode(db_)).reason;
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return ok;
}

// On the writer, once every change before it is in the file.
void SqliteStore::Backup(bool erased) {
  budget_ = SaveFile::kCheckBudget;
  std::string error;
  std::string shrunk;
  if (SaveFile::WriteBackup(db_, path_, &error, erased, &shrunk)) {
    if (!shrunk.empty()) {
      writer_->Post(LogLevel::Info, "Store: values were erased from save file '" + path_ +
                                        "' in this run, and its backup follows (the save " + shrunk + ")");
    }
    return;
  }
  writer_->Post(LogLevel::Warning, "Store: cannot keep a backup of save file '" + path_ + "': " + error +
                                       "; the last backup, if any, is kept");
}

bool SqliteStore::KeepBackup() {
  Hand();
  // A level end goes to the file at once, but its frame does not wait for the disk: the
  // result panel says it is saving meanwhile, and its buttons wait (Saving). The copy is made
  // behind it.
  levelEnd_ = writer_->Hurry();
  writer_->AskBackup(erased_);
  erased_ = false;
  return true;
}

bool SqliteStore::Saving() const { return writer_->ProgressOf(levelEnd_) == StoreWriter::Progress::Writing; }

void SqliteStore::AfterFrame() { writer_->AfterFrame(); }

bool SqliteStore::Settle() {
  Hand();
  return writer_->Settle();
}

void SqliteStore::BeginTransaction() { before_.push_back(pending_); }

bool SqliteStore::EndTransaction(bool commit) {
  if (before_.empty()) return false;
  if (!commit) pending_ = std::move(before_.back());
  before_.pop_back();
  if (!before_.empty() || !commit) return true;
  // A group of changes (a purchase, a reset) is in the file when its commit returns.
  Hand();
  return writer_->Sync();
}

}  // namespace rt
