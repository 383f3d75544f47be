#include "platform/store/SaveFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {

// `value` has no declared type, so it has no affinity and SQLite keeps each value in the
// storage class it was bound with: a string "12" stays text, a float 3 stays real. `kind`
// still names the type because SQLite keeps no NaN: a NaN float is stored as NULL. `sum`
// is the entry's checksum, so that a value changed on disk is noticed.
const std::string kCreateSchema =
    "BEGIN;"
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value, sum INTEGER NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = " +
    std::to_string(SaveFile::kSchemaVersion) +
    ";"
    "COMMIT;";

struct Column {
  const char* name;
  const char* type;
  int notNull;
  int primaryKey;
};
// The first schema had no checksums; Migrate adds them.
constexpr Column kColumnsV1[] = {{"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};
constexpr Column kColumns[] = {
    {"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}, {"sum", "INTEGER", 1, 0}};

// Lets a short lock by another program (a backup tool reading the file) pass instead of
// failing the call.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kProgressStep = 1000;

// The files SQLite keeps beside a database; a -wal left beside a fresh file would be
// replayed into it, so they go aside with their database.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

using Check = SaveFile::Check;
using Verdict = SaveFile::Verdict;

int Spend(void* budget) { return --*static_cast<int*>(budget) < 0 ? 1 : 0; }

std::string ErrorText(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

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

// A connection used only while a file is looked at, hardened, never checkpointing on close:
// a writable connection would otherwise fold a write-ahead log into the file and delete the
// log when it closes, even when the file is garbage, the very bytes that are to be kept.
class Look {
 public:
  Look(const std::string& name, int flags) {
    rc_ = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc_ != SQLITE_OK) return;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    SaveFile::Harden(db_, &budget_);
  }
  ~Look() { sqlite3_close(db_); }
  Look(const Look&) = delete;
  Look& operator=(const Look&) = delete;
  int rc() const { return rc_; }
  sqlite3* db() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  int rc_;
  int budget_ = SaveFile::kCheckBudget;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

template <size_t N>
bool HasColumns(sqlite3* db, const Column (&expected)[N], int* rc) {
  Query columns(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('entries') ORDER BY cid");
  size_t seen = 0;
  while ((*rc = columns.Step()) == SQLITE_ROW) {
    if (seen >= N || ColumnText(columns.get(), 0) != expected[seen].name ||
        ColumnText(columns.get(), 1) != expected[seen].type ||
        sqlite3_column_int(columns.get(), 2) != expected[seen].notNull ||
        sqlite3_column_int(columns.get(), 3) != expected[seen].primaryKey) {
      *rc = SQLITE_DONE;
      return false;
    }
    ++seen;
  }
  return *rc == SQLITE_DONE && seen == N;
}

std::string Shorten(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

Check Inspect(sqlite3* db) {
  // Garbage shows here as "file is not a database", damaged pages as a report.
  {
    Query check(db, "PRAGMA quick_check");
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return SaveFile::Failed(db, rc);
    const std::string result = ColumnText(check.get(), 0);
    if (result != "ok") return {Verdict::Damaged, "its integrity check failed: " + Shorten(result)};
  }

  int version = 0;
  int objects = 0;
  {
    Query query(db, "SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)");
    const int rc = query.Step();
    if (rc != SQLITE_ROW) return SaveFile::Failed(db, rc);
    version = sqlite3_column_int(query.get(), 0);
    objects = sqlite3_column_int(query.get(), 1);
  }
  if (version == 0 && objects == 0) return {Verdict::Empty, ""};
  if (version > SaveFile::kSchemaVersion) {
    return {Verdict::Newer, "it was written by a newer version of the game (schema " + std::to_string(version) +
                                ", this one knows up to " + std::to_string(SaveFile::kSchemaVersion) + ")"};
  }
  if (version == 0) return {Verdict::Damaged, "it is a database of another kind"};
  if (version != 1 && version != SaveFile::kSchemaVersion) {
    return {Verdict::Damaged, "unknown schema " + std::to_string(version)};
  }

  // Nothing but the one table: a trigger, a view or an index could run code or change
  // what a read or a write does.
  {
    Query schema(db, "SELECT type, name FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'entries')");
    const int rc = schema.Step();
    if (rc == SQLITE_ROW) {
      return {Verdict::Damaged, "its schema holds more than the table of saved values (" +
                                    ColumnText(schema.get(), 0) + " '" + Shorten(ColumnText(schema.get(), 1)) + "')"};
    }
    if (rc != SQLITE_DONE) return SaveFile::Failed(db, rc);
    if (objects != 1) return {Verdict::Damaged, "it holds no table of saved values"};
  }
  int rc = SQLITE_OK;
  const bool first = version == 1;
  if (first ? HasColumns(db, kColumnsV1, &rc) : HasColumns(db, kColumns, &rc)) {
    // Every entry against its checksum, and every key once: the quick check does not look
    // for a key stored twice, and a scan that updates such a table may never end.
    Query rows(db, first ? "SELECT key FROM entries" : "SELECT key, kind, value, sum FROM entries");
    std::set<std::string> keys;
    while ((rc = rows.Step()) == SQLITE_ROW) {
      const std::string key = ColumnText(rows.get(), 0);
      if (!keys.insert(key).second) return {Verdict::Damaged, "the key '" + Shorten(key) + "' is stored twice"};
      if (!first &&
          SaveFile::Sum(key, sqlite3_column_int(rows.get(), 1), rows.get(), 2) != sqlite3_column_int64(rows.get(), 3)) {
        return {Verdict::Damaged, "the entry '" + Shorten(key) + "' does not match its checksum"};
      }
    }
    if (rc == SQLITE_DONE) return {first ? Verdict::Outdated : Verdict::Usable, "", std::move(keys)};
  }
  if (rc != SQLITE_DONE) return SaveFile::Failed(db, rc);
  return {Verdict::Damaged, "its table of saved values has another shape"};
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

std::string FolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool Sync(const std::string& path, bool folder) {
  const int fd = open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

// Turns the file at temp into the file at path for good: synced, renamed, the folder synced.
bool Install(const std::string& temp, const std::string& path, std::string* error) {
  std::error_code code;
  if (!Sync(temp, false)) {
    *error = std::string("cannot sync '") + temp + "': " + std::strerror(errno);
  } else if (fs::rename(temp, path, code); code) {
    *error = "cannot rename '" + temp + "' to '" + path + "': " + code.message();
  } else {
    Sync(FolderOf(path), true);
    return true;
  }
  fs::remove(temp, code);
  return false;
}

// FNV-1a, 64 bits: enough to notice bytes changed by damage or by hand.
class Fnv {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  void AddNumber(uint64_t number) {
    for (int i = 0; i < 8; ++i) {
      const auto byte = static_cast<unsigned char>(number >> (8 * i));
      Add(&byte, 1);
    }
  }
  int64_t value() const { return std::bit_cast<int64_t>(hash_); }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The sum over the key, the kind and the value in its storage class, lengths included, so
// that no two entries share their bytes.
int64_t EntrySum(const std::string& key, int kind, int storage, uint64_t number, const std::string* text) {
  Fnv fnv;
  fnv.AddNumber(key.size());
  fnv.Add(key.data(), key.size());
  fnv.AddNumber(static_cast<uint64_t>(kind));
  fnv.AddNumber(static_cast<uint64_t>(storage));
  if (text != nullptr) {
    fnv.AddNumber(text->size());
    fnv.Add(text->data(), text->size());
  } else {
    fnv.AddNumber(number);
  }
  return fnv.value();
}

std::string UriPath(const std::string& path) {
  std::string uri = "file:";
  const std::string absolute = fs::absolute(path).string();
  for (const char c : absolute) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

const std::string& SaveFile::CreateSchema() { return kCreateSchema; }

std::string SaveFile::WhyNotWritable(const std::string& path) {
  if (access(path.c_str(), W_OK) != 0) return std::string("it cannot be written (") + std::strerror(errno) + ")";
  if (access(FolderOf(path).c_str(), W_OK | X_OK) != 0) {
    return std::string("its folder cannot be written (") + std::strerror(errno) + ")";
  }
  return "it is read-only";
}

void SaveFile::Harden(sqlite3* db, int* budget) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_exec(db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
  // An entry's row is its key and value and a few bytes more.
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(kMaxEntryBytes) + 1024);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 10000);
  sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 16);
  sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 50);
  sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 4);
  sqlite3_limit(db, SQLITE_LIMIT_VDBE_OP, 25000);
  sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, 8);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 50);
  sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, 8);
  sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
  sqlite3_limit(db, SQLITE_LIMIT_WORKER_THREADS, 0);
  sqlite3_progress_handler(db, kProgressStep, Spend, budget);
}

Check SaveFile::Failed(sqlite3* db, int rc) {
  std::string what = ErrorText(db);
  const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (error != 0) what += ": " + std::string(std::strerror(error));
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_TOOBIG:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
    case SQLITE_MISMATCH:
      return {Verdict::Damaged, what};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
      return {Verdict::Busy, what};
    case SQLITE_INTERRUPT:
      return {Verdict::Busy, "looking at it took too long (" + what + ")"};
    case SQLITE_FULL:
      return {Verdict::Unavailable, "the disk is full (" + what + ")"};
    case SQLITE_READONLY:
      return {Verdict::Unavailable, "it is read-only (" + what + ")"};
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return {Verdict::Unavailable, "no permission (" + what + ")"};
    case SQLITE_CANTOPEN:
      return {Verdict::Unavailable, "it cannot be opened (" + what + ")"};
    case SQLITE_IOERR:
      return {Verdict::Unavailable, "an I/O error (" + what + ")"};
    default:
      // A cause not known to be damage: the file stays where it is.
      return {Verdict::Unavailable, what};
  }
}

std::string SaveFile::NotRegular(const std::string& path) {
  std::string names[1 + std::size(kSideFiles)] = {path};
  for (size_t i = 0; i < std::size(kSideFiles); ++i) names[i + 1] = path + kSideFiles[i];
  for (const std::string& name : names) {
    struct stat entry {};
    if (lstat(name.c_str(), &entry) != 0) {
      if (errno == ENOENT) continue;
      return "'" + name + "' cannot be looked at (" + std::strerror(errno) + ")";
    }
    if (S_ISLNK(entry.st_mode) && stat(name.c_str(), &entry) != 0) {
      // A dangling link would make SQLite create a file where it points.
      return "'" + name + "' is a link to nothing usable (" + std::strerror(errno) + ")";
    }
    if (!S_ISREG(entry.st_mode)) {
      const char* kind = S_ISFIFO(entry.st_mode)   ? "a FIFO"
                         : S_ISSOCK(entry.st_mode) ? "a socket"
                         : S_ISDIR(entry.st_mode)  ? "a folder"
                         : S_ISCHR(entry.st_mode) || S_ISBLK(entry.st_mode) ? "a device"
                                                                           : "not a regular file";
      return "'" + name + "' is " + kind + ", not a regular file";
    }
  }
  return "";
}

Check SaveFile::Examine(const std::string& path) {
  // The file's own first bytes decide whether it is a database at all: a write-ahead log
  // beside it carries the first page too (every commit does), and would otherwise lay a good
  // header over garbage.
  {
    char start[16] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(start, sizeof start);
    const auto got = static_cast<size_t>(in.gcount());
    if (got > 0 && std::memcmp(start, "SQLite format 3", got < sizeof start ? got : sizeof start) != 0) {
      return {Verdict::Damaged, "it does not begin as a database does"};
    }
    if (got > 0 && got < sizeof start) return {Verdict::Damaged, "it is cut short (" + std::to_string(got) + " bytes)"};
  }
  // A rollback journal left by a writer that died mid-commit holds the pages to put back;
  // only a writable connection rolls it back, and the read-only look below would fail on it.
  std::error_code error;
  if (fs::file_size(path + "-journal", error) > 0 && !error) {
    Look recover(path, SQLITE_OPEN_READWRITE);
    if (recover.rc() != SQLITE_OK) return Failed(recover.db(), recover.rc());
    Query touch(recover.db(), "SELECT count(*) FROM sqlite_schema");
    const int rc = touch.Step();
    if (rc != SQLITE_ROW) return Failed(recover.db(), rc);
  }
  Look look(path, SQLITE_OPEN_READONLY);
  if (look.rc() != SQLITE_OK) return Failed(look.db(), look.rc());
  return Inspect(look.db());
}

int SaveFile::Migrate(sqlite3* db) {
  int rc = sqlite3_exec(db,
                        "BEGIN IMMEDIATE;"
                        "ALTER TABLE entries ADD COLUMN sum INTEGER NOT NULL DEFAULT 0;",
                        nullptr, nullptr, nullptr);
  // Every sum is worked out before the first update: a table changed while it is being
  // scanned may show the scan a row again.
  std::vector<std::pair<std::string, int64_t>> sums;
  if (rc == SQLITE_OK) {
    Query rows(db, "SELECT key, kind, value FROM entries");
    while ((rc = rows.Step()) == SQLITE_ROW) {
      std::string key = ColumnText(rows.get(), 0);
      const int64_t sum = Sum(key, sqlite3_column_int(rows.get(), 1), rows.get(), 2);
      sums.emplace_back(std::move(key), sum);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  {
    Query update(db, "UPDATE entries SET sum = ?1 WHERE key = ?2");
    for (auto it = sums.begin(); rc == SQLITE_OK && it != sums.end(); ++it) {
      sqlite3_bind_int64(update.get(), 1, it->second);
      sqlite3_bind_text64(update.get(), 2, it->first.data(), it->first.size(), SQLITE_STATIC, SQLITE_UTF8);
      rc = update.Step();
      sqlite3_reset(update.get());
      rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
  }
  if (rc == SQLITE_OK) {
    const std::string version = "PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
    rc = sqlite3_exec(db, version.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

std::optional<std::string> SaveFile::SetAside(const std::string& path, std::string* error) {
  const std::string aside = AsideName(path);
  std::error_code code;
  fs::rename(path, aside, code);
  if (code) {
    *error = "cannot rename it to '" + aside + "': " + code.message();
    return std::nullopt;
  }
  return MoveSideFiles(path, aside, error) ? std::optional<std::string>(aside) : std::nullopt;
}

std::optional<std::string> SaveFile::SetSideFilesAside(const std::string& path, std::string* error) {
  const std::string aside = AsideName(path);
  return MoveSideFiles(path, aside, error) ? std::optional<std::string>(aside) : std::nullopt;
}

namespace {

uint32_t BigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// The checksum SQLite keeps in its write-ahead log: two running sums over the bytes read as
// 32-bit words, big- or little-endian as the log's header says.
void LogChecksum(bool bigEndian, const unsigned char* bytes, size_t size, uint32_t sum[2]) {
  for (size_t i = 0; i + 8 <= size; i += 8) {
    uint32_t word[2];
    for (int k = 0; k < 2; ++k) {
      const unsigned char* w = bytes + i + 4 * k;
      word[k] = bigEndian ? BigEndian32(w)
                          : (uint32_t{w[3]} << 24) | (uint32_t{w[2]} << 16) | (uint32_t{w[1]} << 8) | uint32_t{w[0]};
    }
    sum[0] += word[0] + sum[1];
    sum[1] += word[1] + sum[0];
  }
}

}  // namespace

std::string SaveFile::ForeignLog(const std::string& path) {
  constexpr size_t kFileHeader = 100;
  constexpr size_t kIdentityAt = 68;
  unsigned char file[kFileHeader];
  {
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(file), kFileHeader)) return "";
  }
  // Not a database, or one made before saves had an identity: nothing to tell by.
  if (std::memcmp(file, "SQLite format 3", 16) != 0) return "";
  const uint32_t identity = BigEndian32(file + kIdentityAt);
  if (identity == 0) return "";

  std::ifstream log(path + "-wal", std::ios::binary);
  unsigned char header[32];
  if (!log.read(reinterpret_cast<char*>(header), sizeof header)) return "";
  const uint32_t magic = BigEndian32(header);
  const uint32_t pageSize = BigEndian32(header + 8);
  // SQLite itself ignores a log whose header is not whole and sound.
  if ((magic & ~1u) != 0x377f0682u || BigEndian32(header + 4) != 3007000u || pageSize < 512 || pageSize > 65536 ||
      (pageSize & (pageSize - 1)) != 0) {
    return "";
  }
  const bool bigEndian = (magic & 1u) != 0;
  uint32_t sum[2] = {0, 0};
  LogChecksum(bigEndian, header, 24, sum);
  if (sum[0] != BigEndian32(header + 24) || sum[1] != BigEndian32(header + 28)) return "";

  // The frames SQLite would replay: those of the header's salts with a sound running checksum,
  // up to the last commit among them.
  std::vector<unsigned char> frame(24 + pageSize);
  bool firstPageInCommit = false;
  uint32_t seen = 0;
  while (log.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
    if (std::memcmp(frame.data() + 8, header + 16, 8) != 0) break;
    LogChecksum(bigEndian, frame.data(), 8, sum);
    LogChecksum(bigEndian, frame.data() + 24, pageSize, sum);
    if (sum[0] != BigEndian32(frame.data() + 16) || sum[1] != BigEndian32(frame.data() + 20)) break;
    if (BigEndian32(frame.data()) == 1) {
      firstPageInCommit = true;
      seen = BigEndian32(frame.data() + 24 + kIdentityAt);
    }
    if (BigEndian32(frame.data() + 4) == 0) continue;  // not a commit's last frame
    if (!firstPageInCommit) return "a commit in it does not carry the save's identity";
    if (seen != identity) return "it carries the identity of another save";
    firstPageInCommit = false;
  }
  return "";
}

int32_t SaveFile::NewIdentity() {
  std::random_device random;
  uint32_t identity = 0;
  while (identity == 0) identity = random();
  return std::bit_cast<int32_t>(identity);
}

std::string SaveFile::LostAgainstBackup(const std::string& path, const std::set<std::string>& keys) {
  const std::string backup = path + kBackupSuffix;
  if (!Exists(backup) || !NotRegular(backup).empty()) return "";
  const Check check = Examine(backup);
  if (check.verdict != Verdict::Usable && check.verdict != Verdict::Outdated) return "";
  size_t missing = 0;
  const std::string* example = nullptr;
  for (const std::string& key : check.keys) {
    if (keys.contains(key)) continue;
    if (example == nullptr) example = &key;
    ++missing;
  }
  if (missing == 0) return "";
  const std::string held = std::to_string(check.keys.size()) + " values its backup '" + backup + "' holds";
  if (keys.empty()) return "holds none of the " + held;
  return "lacks " + std::to_string(missing) + " of the " + held + " ('" + Shorten(*example) + "' among them)";
}

bool SaveFile::MoveSideFiles(const std::string& path, const std::string& aside, std::string* error) {
  std::error_code code;
  for (const char* side : kSideFiles) {
    if (!Exists(path + side)) continue;
    fs::rename(path + side, aside + side, code);
    if (code) {
      *error = "cannot rename '" + path + side + "' to '" + aside + side + "': " + code.message();
      return false;
    }
  }
  return true;
}

std::string SaveFile::AsideName(const std::string& path) {
  const std::string base = path + ".corrupt-" + TimeStamp();
  std::string aside = base;
  for (int n = 2;; ++n) {
    bool taken = Exists(aside);
    for (const char* side : kSideFiles) taken = taken || Exists(aside + side);
    if (!taken) return aside;
    aside = base + "-" + std::to_string(n);
  }
}

bool SaveFile::WriteBackup(sqlite3* db, const std::string& path, std::string* error, bool erased,
                           std::string* shrunk) {
  const std::string backup = path + kBackupSuffix;
  const std::string temp = backup + "-new";
  std::error_code code;
  for (const char* side : {"", "-journal"}) fs::remove(temp + side, code);
  if (!NotRegular(backup).empty()) {
    *error = NotRegular(backup);
    return false;
  }
  int rc = SQLITE_OK;
  {
    Look out(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    rc = out.rc();
    if (rc == SQLITE_OK) {
      sqlite3_backup* copy = sqlite3_backup_init(out.db(), "main", db, "main");
      if (copy == nullptr) {
        rc = sqlite3_errcode(out.db());
      } else {
        rc = sqlite3_backup_step(copy, -1);
        const int finished = sqlite3_backup_finish(copy);
        rc = rc == SQLITE_DONE ? finished : rc;
      }
      // A backup is read on its own, without a write-ahead log beside it.
      if (rc == SQLITE_OK) rc = sqlite3_exec(out.db(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) *error = Failed(out.db(), rc).reason;
  }
  if (rc != SQLITE_OK) {
    fs::remove(temp, code);
    return false;
  }
  // The backup is what a damaged save is restored from: a save that has lost values (emptied
  // or cut by another program while the game ran) is not copied over the backup that has them.
  const Check copy = Examine(temp);
  if (std::string lost = LostAgainstBackup(path, copy.keys); !lost.empty()) {
    if (!erased) {
      fs::remove(temp, code);
      *error = "the save " + lost;
      return false;
    }
    if (shrunk != nullptr) *shrunk = std::move(lost);
  }
  return Install(temp, backup, error);
}

bool SaveFile::RestoreBackup(const std::string& path, std::string* what) {
  const std::string backup = path + kBackupSuffix;
  std::error_code code;
  if (!Exists(backup)) {
    *what = "there is no backup";
    return false;
  }
  if (const std::string odd = NotRegular(backup); !odd.empty()) {
    *what = "the backup cannot be used: " + odd;
    return false;
  }
  const Check check = Examine(backup);
  if (check.verdict != Verdict::Usable && check.verdict != Verdict::Outdated) {
    *what = "the backup '" + backup + "' cannot be used either (" + check.reason + ")";
    return false;
  }
  const std::string temp = path + ".restore";
  fs::copy_file(backup, temp, fs::copy_options::overwrite_existing, code);
  if (code) {
    *what = "the backup '" + backup + "' cannot be copied: " + code.message();
    return false;
  }
  std::string error;
  if (!Install(temp, path, &error)) {
    *what = "the backup '" + backup + "' cannot be put in place: " + error;
    return false;
  }
  const auto written = fs::last_write_time(backup, code);
  std::string when;
  if (!code) {
#if defined(__EMSCRIPTEN__)
    // The web build's C++ library cannot convert between the clocks; the offset between
    // them now is as good for a time shown to the minute.
    const auto onSystemClock =
        std::chrono::system_clock::now() +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(written - fs::file_time_type::clock::now());
#else
    const auto onSystemClock = std::chrono::file_clock::to_sys(written);
#endif
    const std::time_t time = std::chrono::system_clock::to_time_t(onSystemClock);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    when = std::string(" of ") + text;
  }
  *what = "the progress of the backup '" + backup + "'" + when + " is restored";
  return true;
}

std::optional<MemoryStore::Values> SaveFile::ReadAll(const std::string& path, bool* withoutLog) {
  if (!NotRegular(path).empty()) return std::nullopt;
  // Read-only first; when even that needs a write (a write-ahead index on a full disk), or the
  // log cannot be read, the file as it stands, without the log.
  for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
    if (withoutLog != nullptr) {
      std::error_code error;
      *withoutLog = std::strcmp(options, "?mode=ro") != 0 && fs::file_size(path + "-wal", error) > 0 && !error;
    }
    Look look(UriPath(path) + options, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (look.rc() != SQLITE_OK) continue;
    const Check check = Inspect(look.db());
    if (check.verdict == Verdict::Empty) return MemoryStore::Values{};
    if (check.verdict != Verdict::Usable && check.verdict != Verdict::Outdated) continue;
    MemoryStore::Values values;
    Query rows(look.db(), "SELECT key, kind, value FROM entries");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
      const std::string key = ColumnText(rows.get(), 0);
      const int kind = sqlite3_column_int(rows.get(), 1);
      const int storage = sqlite3_column_type(rows.get(), 2);
      if (kind == kInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(rows.get(), 2);
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
          values[key] = static_cast<int>(number);
        }
      } else if (kind == kFloat && storage == SQLITE_FLOAT) {
        values[key] = static_cast<float>(sqlite3_column_double(rows.get(), 2));
      } else if (kind == kFloat && storage == SQLITE_NULL) {
        values[key] = std::numeric_limits<float>::quiet_NaN();
      } else if (kind == kString && storage == SQLITE_TEXT) {
        values[key] = ColumnText(rows.get(), 2);
      }
    }
    if (rc == SQLITE_DONE) return values;
  }
  return std::nullopt;
}

int64_t SaveFile::Sum(const std::string& key, int kind, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) {
    return EntrySum(key, kind, SQLITE_INTEGER, std::bit_cast<uint64_t>(static_cast<int64_t>(*i)), nullptr);
  }
  if (const float* f = std::get_if<float>(&value)) {
    if (std::isnan(*f)) return EntrySum(key, kind, SQLITE_NULL, 0, nullptr);
    return EntrySum(key, kind, SQLITE_FLOAT, std::bit_cast<uint64_t>(static_cast<double>(*f)), nullptr);
  }
  return EntrySum(key, kind, SQLITE_TEXT, 0, &std::get<std::string>(value));
}

int64_t SaveFile::Sum(const std::string& key, int kind, sqlite3_stmt* row, int valueColumn) {
  const int storage = sqlite3_column_type(row, valueColumn);
  switch (storage) {
    case SQLITE_INTEGER:
      return EntrySum(key, kind, storage, std::bit_cast<uint64_t>(sqlite3_column_int64(row, valueColumn)), nullptr);
    case SQLITE_FLOAT:
      return EntrySum(key, kind, storage, std::bit_cast<uint64_t>(sqlite3_column_double(row, valueColumn)), nullptr);
    case SQLITE_NULL:
      return EntrySum(key, kind, storage, 0, nullptr);
    default: {
      std::string text;
      if (storage == SQLITE_TEXT) {
        text = ColumnText(row, valueColumn);
      } else if (const void* blob = sqlite3_column_blob(row, valueColumn)) {
        text.assign(static_cast<const char*>(blob), static_cast<size_t>(sqlite3_column_bytes(row, valueColumn)));
      }
      return EntrySum(key, kind, storage, 0, &text);
    }
  }
}

}  // namespace rt
