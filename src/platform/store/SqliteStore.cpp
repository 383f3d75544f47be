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

namespace rt {

namespace fs = std::filesystem;

namespace {

// Raise it with every change of the table below, and teach Inspect to migrate the older
// versions instead of setting them aside.
constexpr int kSchemaVersion = 1;

// The type of the value in a row.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// `value` has no declared type, so it has no affinity and SQLite keeps each value in the
// storage class it was bound with: a string "12" stays text, a float 3 stays real. `kind`
// still names the type because SQLite keeps no NaN: a NaN float is stored as NULL.
const std::string kCreateSchema =
    "BEGIN;"
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value) WITHOUT ROWID;"
    "PRAGMA user_version = " +
    std::to_string(kSchemaVersion) +
    ";"
    "COMMIT;";

struct Column {
  const char* name;
  const char* type;
  int notNull;
  int primaryKey;
};
constexpr Column kColumns[] = {{"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};

// Lets a short lock by another program (a backup tool reading the file) pass instead of
// failing the call.
constexpr int kBusyTimeoutMs = 1000;

enum class Verdict {
  Usable,
  Empty,     // a database with nothing in it, e.g. a zero-byte file: nothing to lose
  Unusable,  // set aside and start afresh
  Busy,      // a fine file we cannot use right now: leave it alone
  Newer,     // written by a newer game: leave it alone so that game still finds it
};

struct Check {
  Verdict verdict;
  std::string reason;
};

std::string ErrorText(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

Check Failed(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const bool transient = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
                         primary == SQLITE_INTERRUPT;
  return {transient ? Verdict::Busy : Verdict::Unusable, ErrorText(db)};
}

// A statement used only while a file is looked at.
class Query {
 public:
  Query(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Query() { sqlite3_finalize(statement_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  // SQLITE_ROW, SQLITE_DONE or the error.
  int Step() { return rc_ == SQLITE_OK ? sqlite3_step(statement_) : rc_; }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int rc_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

Check Inspect(sqlite3* db) {
  // Garbage shows here as "file is not a database", damaged pages as a report.
  {
    Query check(db, "PRAGMA quick_check");
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return Failed(db, rc);
    std::string result = ColumnText(check.get(), 0);
    // The report spans lines; the log wants one.
    std::replace(result.begin(), result.end(), '\n', ' ');
    if (result != "ok") return {Verdict::Unusable, "its integrity check failed: " + result};
  }

  int version = 0;
  int tables = 0;
  {
    Query query(db, "SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_master)");
    const int rc = query.Step();
    if (rc != SQLITE_ROW) return Failed(db, rc);
    version = sqlite3_column_int(query.get(), 0);
    tables = sqlite3_column_int(query.get(), 1);
  }
  if (version == 0 && tables == 0) return {Verdict::Empty, ""};
  if (version > kSchemaVersion) {
    return {Verdict::Newer, "it was written by a newer version of the game (schema " + std::to_string(version) +
                                ", this one knows up to " + std::to_string(kSchemaVersion) + ")"};
  }
  if (version == 0) return {Verdict::Unusable, "it is a database of another kind"};
  if (version != kSchemaVersion) return {Verdict::Unusable, "unknown schema " + std::to_string(version)};

  Query columns(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('entries') ORDER BY cid");
  size_t seen = 0;
  int rc;
  while ((rc = columns.Step()) == SQLITE_ROW) {
    const Column* expected = seen < std::size(kColumns) ? &kColumns[seen] : nullptr;
    ++seen;
    if (expected == nullptr || ColumnText(columns.get(), 0) != expected->name ||
        ColumnText(columns.get(), 1) != expected->type || sqlite3_column_int(columns.get(), 2) != expected->notNull ||
        sqlite3_column_int(columns.get(), 3) != expected->primaryKey) {
      return {Verdict::Unusable, "its table of saved values has another shape"};
    }
  }
  if (rc != SQLITE_DONE) return Failed(db, rc);
  if (seen == 0) return {Verdict::Unusable, "it holds no table of saved values"};
  if (seen != std::size(kColumns)) return {Verdict::Unusable, "its table of saved values has another shape"};
  return {Verdict::Usable, ""};
}

// Looks at an existing file without changing it. The connection is read-only because a
// writable one, when closed, checkpoints a write-ahead log into the file and deletes the
// log, even when the file is garbage: the very bytes that are to be kept aside.
Check Validate(const std::string& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Check check;
  if (rc == SQLITE_OK) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    check = Inspect(db);
  } else {
    check = Failed(db, rc);
  }
  sqlite3_close(db);
  return check;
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
  {
    Query journal(db, "PRAGMA journal_mode = WAL");
    const int rc = journal.Step();
    if (rc != SQLITE_ROW) return rc;
    // Some file systems cannot share the WAL index; the rollback journal kept then is
    // durable too with synchronous=FULL, only slower.
    if (ColumnText(journal.get(), 0) != "wal") {
      Log::Warning("Store: save file '" + std::string(sqlite3_db_filename(db, "main")) +
                   "' cannot use a write-ahead log; keeping journal mode " + ColumnText(journal.get(), 0));
    }
  }
  return sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

bool Exists(const fs::path& path) {
  std::error_code error;
  // An entry we cannot even look at counts as there: never pick its name.
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The files SQLite keeps beside a database; a -wal left beside a fresh file would be
// replayed into it, so they go aside with their database.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Renames the file (and its side files) to a name no other file has. The new name, or
// nullopt with the reason in *error.
std::optional<std::string> SetAside(const std::string& path, std::string* error) {
  const std::string base = path + ".corrupt-" + TimeStamp();
  std::string aside = base;
  for (int n = 2;; ++n) {
    bool taken = Exists(aside);
    for (const char* side : kSideFiles) taken = taken || Exists(aside + side);
    if (!taken) break;
    aside = base + "-" + std::to_string(n);
  }
  std::error_code code;
  fs::rename(path, aside, code);
  if (code) {
    *error = "cannot rename it to '" + aside + "': " + code.message();
    return std::nullopt;
  }
  for (const char* side : kSideFiles) {
    if (!Exists(path + side)) continue;
    fs::rename(path + side, aside + side, code);
    if (code) {
      *error = "cannot rename '" + path + side + "' beside it: " + code.message();
      return std::nullopt;
    }
  }
  return aside;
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

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& filePath) {
  if (filePath.empty()) {
    Log::Error("Store: no save file path was given");
    return nullptr;
  }
  const std::string quoted = "'" + filePath + "'";

  std::error_code error;
  const fs::file_type type = fs::symlink_status(filePath, error).type();
  if (type == fs::file_type::none) {
    Log::Error("Store: cannot look at save file " + quoted + ": " + error.message());
    return nullptr;
  }
  if (type != fs::file_type::not_found) {
    Check check = Validate(filePath);
    if (check.verdict == Verdict::Usable || check.verdict == Verdict::Empty) {
      sqlite3* db = nullptr;
      const int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
      if (rc != SQLITE_OK) {
        check = Failed(db, rc);
      } else if (sqlite3_db_readonly(db, "main") == 1) {
        check = {Verdict::Unusable, "it cannot be written"};
      } else {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return Start(db, filePath, check.verdict == Verdict::Empty);
      }
      sqlite3_close(db);
    }
    switch (check.verdict) {
      case Verdict::Busy:
        Log::Error("Store: save file " + quoted + " cannot be read now (" + check.reason + "); it is left as it is");
        return nullptr;
      case Verdict::Newer:
        Log::Error("Store: save file " + quoted + " is not used: " + check.reason + "; it is left as it is");
        return nullptr;
      default:
        break;
    }
    std::string why;
    const std::optional<std::string> aside = SetAside(filePath, &why);
    if (!aside) {
      Log::Error("Store: save file " + quoted + " is not a valid store (" + check.reason + ") and " + why);
      return nullptr;
    }
    Log::Error("Store: save file " + quoted + " is not a valid store (" + check.reason + "); it is kept as '" +
               *aside + "' and a fresh store is started");
  }

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("Store: cannot create save file " + quoted + ": " + ErrorText(db));
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return Start(db, filePath, true);
}

std::unique_ptr<Store> SqliteStore::OpenOrMemory(const std::string& filePath) {
  if (auto store = Open(filePath)) return store;
  Log::Error("Store: save file '" + filePath + "' cannot be used; progress is kept in memory and not saved");
  return std::make_unique<MemoryStore>();
}

std::unique_ptr<SqliteStore> SqliteStore::Start(sqlite3* db, const std::string& path, bool createSchema) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
  int rc = Configure(db);
  if (rc == SQLITE_OK && createSchema) rc = sqlite3_exec(db, kCreateSchema.c_str(), nullptr, nullptr, nullptr);
  const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  };
  prepare("SELECT kind, value FROM entries WHERE key = ?1", &store->get_);
  prepare("INSERT OR REPLACE INTO entries(key, kind, value) VALUES (?1, ?2, ?3)", &store->set_);
  prepare("SELECT 1 FROM entries WHERE key = ?1", &store->has_);
  prepare("DELETE FROM entries WHERE key = ?1", &store->delete_);
  prepare("DELETE FROM entries", &store->deleteAll_);
  if (rc != SQLITE_OK) {
    Log::Error("Store: cannot set up save file '" + path + "': " + ErrorText(db));
    return nullptr;
  }
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  // Writes of transactions still open are dropped, as their destruction would have.
  if (!before_.empty()) pending_ = std::move(before_.front());
  if (!Flush()) Log::Error("Store: changes that could not be saved to '" + path_ + "' are lost");
  for (sqlite3_stmt* statement : {get_, set_, has_, delete_, deleteAll_}) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteStore::LogFailure(const std::string& what) {
  Log::Error("Store: could not " + what + " in save file '" + path_ + "': " + sqlite3_errmsg(db_));
}

const std::optional<SqliteStore::Value>* SqliteStore::PendingValue(const std::string& key) const {
  static const std::optional<Value> kAbsent;
  const auto it = pending_.changes.find(key);
  if (it != pending_.changes.end()) return &it->second;
  return pending_.cleared ? &kAbsent : nullptr;
}

bool SqliteStore::Fetch(const std::string& key, int kind) {
  if (BindText(get_, 1, key) != SQLITE_OK) {
    LogFailure("read '" + key + "'");
    return false;
  }
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return sqlite3_column_int(get_, 0) == kind;
  if (rc != SQLITE_DONE) LogFailure("read '" + key + "'");
  return false;
}

int SqliteStore::ReadInt(const std::string& key, int defaultValue) {
  if (const std::optional<Value>* pending = PendingValue(key)) {
    const int* value = *pending ? std::get_if<int>(&**pending) : nullptr;
    return value != nullptr ? *value : defaultValue;
  }
  Use use(get_);
  if (!Fetch(key, kInt) || sqlite3_column_type(get_, 1) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(get_, 1);
  // Only a hand-edited file holds more than 32 bits.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return defaultValue;
  }
  return static_cast<int>(value);
}

float SqliteStore::ReadFloat(const std::string& key, float defaultValue) {
  if (const std::optional<Value>* pending = PendingValue(key)) {
    const float* value = *pending ? std::get_if<float>(&**pending) : nullptr;
    return value != nullptr ? *value : defaultValue;
  }
  Use use(get_);
  if (!Fetch(key, kFloat)) return defaultValue;
  switch (sqlite3_column_type(get_, 1)) {
    case SQLITE_FLOAT:
      // Exact: the double was made from a float.
      return static_cast<float>(sqlite3_column_double(get_, 1));
    case SQLITE_NULL:
      return std::numeric_limits<float>::quiet_NaN();
    default:
      return defaultValue;
  }
}

std::string SqliteStore::ReadString(const std::string& key, const std::string& defaultValue) {
  if (const std::optional<Value>* pending = PendingValue(key)) {
    const std::string* value = *pending ? std::get_if<std::string>(&**pending) : nullptr;
    return value != nullptr ? *value : defaultValue;
  }
  Use use(get_);
  if (!Fetch(key, kString) || sqlite3_column_type(get_, 1) != SQLITE_TEXT) return defaultValue;
  return ColumnText(get_, 1);
}

bool SqliteStore::HasKey(const std::string& key) {
  if (const std::optional<Value>* pending = PendingValue(key)) return pending->has_value();
  Use use(has_);
  if (BindText(has_, 1, key) != SQLITE_OK) {
    LogFailure("look up '" + key + "'");
    return false;
  }
  const int rc = sqlite3_step(has_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("look up '" + key + "'");
  return rc == SQLITE_ROW;
}

bool SqliteStore::SetInt(const std::string& key, int value) { return Record(key, value); }

bool SqliteStore::SetFloat(const std::string& key, float value) { return Record(key, value); }

bool SqliteStore::SetString(const std::string& key, const std::string& value) { return Record(key, value); }

bool SqliteStore::DeleteKey(const std::string& key) { return Record(key, std::nullopt); }

bool SqliteStore::DeleteAll() {
  pending_ = Pending{{}, true};
  return before_.empty() ? Flush() : true;
}

bool SqliteStore::Record(const std::string& key, std::optional<Value> value) {
  pending_.changes[key] = std::move(value);
  return before_.empty() ? Flush() : true;
}

bool SqliteStore::WriteRow(const std::string& key, const Value& value) {
  Use use(set_);
  if (BindText(set_, 1, key) != SQLITE_OK) return false;
  int rc = SQLITE_OK;
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(set_, 2, kInt);
    rc = sqlite3_bind_int64(set_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(set_, 2, kFloat);
    rc = std::isnan(*f) ? sqlite3_bind_null(set_, 3) : sqlite3_bind_double(set_, 3, *f);
  } else {
    sqlite3_bind_int(set_, 2, kString);
    rc = BindText(set_, 3, std::get<std::string>(value));
  }
  return rc == SQLITE_OK && sqlite3_step(set_) == SQLITE_DONE;
}

bool SqliteStore::DeleteRow(const std::string& key) {
  Use use(delete_);
  return BindText(delete_, 1, key) == SQLITE_OK && sqlite3_step(delete_) == SQLITE_DONE;
}

// Every pending write goes into one commit, so the file holds all of them or none.
bool SqliteStore::Flush() {
  if (!pending_.cleared && pending_.changes.empty()) return true;
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && pending_.cleared) {
    Use use(deleteAll_);
    ok = sqlite3_step(deleteAll_) == SQLITE_DONE;
  }
  for (auto it = pending_.changes.begin(); ok && it != pending_.changes.end(); ++it) {
    ok = it->second ? WriteRow(it->first, *it->second) : DeleteRow(it->first);
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    const std::string cause = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!failing_) {
      Log::Error("Store: cannot save progress to '" + path_ + "' (" + cause +
                 "); it is kept in memory and saved with the next change that can be");
    }
    failing_ = true;
    return false;
  }
  pending_ = Pending{};
  if (failing_) Log::Info("Store: progress is saved to '" + path_ + "' again");
  failing_ = false;
  return true;
}

void SqliteStore::BeginTransaction() { before_.push_back(pending_); }

bool SqliteStore::EndTransaction(bool commit) {
  if (before_.empty()) return false;
  if (!commit) pending_ = std::move(before_.back());
  before_.pop_back();
  if (!before_.empty() || !commit) return true;
  return Flush();
}

}  // namespace rt
