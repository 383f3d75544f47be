#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/FaultyDisk.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SaveLocation.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTransaction.h"
#include "platform/store/StoreWriter.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the name it chose over the X characters, so the pattern has to be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "fortress-store-XXXXXX").string();
    // The ASSERT macros return from the function, which a constructor does not allow, so the
    // failure is recorded this way.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    // An exception from a destructor would end the test program, so a folder that cannot be
    // removed is passed over.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as no bytes at all, not as a failure.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The sequence of mt19937 is fixed by the standard, so a seed gives the same bytes on every run
// and a failure can be repeated.
Bytes RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// Runs SQL on a file through a connection of the test's own.
void RunSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves this helper alone; the calling test goes on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is allocated by SQLite and has to go back to it; it is null when the SQL
  // succeeded, which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The database files set aside in a folder, without the side files SQLite keeps beside them.
std::vector<fs::path> FilesSetAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
        !name.ends_with("-journal")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

using Value = std::variant<int, float, std::string>;

struct Sample {
  std::string key;
  Value value;
};

// Values at the edges of each type under keys that would break a store that pasted them into
// SQL, matched them by pattern or folded their case.
const std::vector<Sample>& Samples() {
  // Strings with a zero byte carry their length, or they would end at it. Neighbours are chosen to
  // be confused: "Coins" and "coins" by folded case, "LevelStars1" and "LevelStars11" by a match
  // on the prefix, "%" and "_" by LIKE.
  static const std::vector<Sample> samples = {
      {"Coins", 200},
      {"coins", -1},
      {"LevelStars1", 3},
      {"LevelStars11", 1},
      {"max", std::numeric_limits<int>::max()},
      {"min", std::numeric_limits<int>::min()},
      {"'); DROP TABLE x; --", 7},
      {"'); DROP TABLE entries; --", std::string("'); DROP TABLE entries; --")},
      {"\"quoted\" key", 0.25f},
      {"%", 1},
      {"_", 2},
      {"", std::string("empty key")},
      {std::string("nul\0inside", 10), std::string("nul\0value", 9)},
      {"StrongWallExtra", 12.5f},
      {"negative zero", -0.0f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"huge", std::numeric_limits<float>::max()},
      {"infinite", -std::numeric_limits<float>::infinity()},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"number as text", std::string("12")},
      {"empty text", std::string()},
      {"utf-8 \xc3\xa9\xe2\x82\xac", std::string("\xe2\x9c\x93 \xf0\x9f\x8f\xb0")},
      {std::string(1000, 'k'), std::string(100000, 'v')},
  };
  return samples;
}

// One of the three types matches, so the sample goes in through the setter of its own type.
void Write(Store& store, const Sample& sample) {
  if (const int* i = std::get_if<int>(&sample.value)) store.SetInt(sample.key, *i);
  if (const float* f = std::get_if<float>(&sample.value)) store.SetFloat(sample.key, *f);
  if (const std::string* s = std::get_if<std::string>(&sample.value)) store.SetString(sample.key, *s);
}

void ExpectHolds(Store& store, const Sample& sample) {
  // Cut to 40 characters because one sample's key is 1000 long.
  SCOPED_TRACE("key '" + sample.key.substr(0, 40) + "'");
  EXPECT_TRUE(store.HasKey(sample.key));
  if (const int* i = std::get_if<int>(&sample.value)) {
    // No sample holds 4242, so a default that comes back cannot pass for the stored value.
    EXPECT_EQ(store.GetInt(sample.key, 4242), *i);
  }
  if (const std::string* s = std::get_if<std::string>(&sample.value)) {
    EXPECT_EQ(store.GetString(sample.key, "default"), *s);
  }
  if (const float* f = std::get_if<float>(&sample.value)) {
    const float read = store.GetFloat(sample.key, 4242.0f);
    // A NaN is not equal to itself, so it is checked by kind.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(read)) << read;
    } else {
      // Compares bits, as -0.0f == 0.0f would hold even if the sign had been lost.
      EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(*f)) << read << " for " << *f;
    }
  }
}

// Asks in all four ways, because a leftover value shows up in the getter of its own type and reads
// as the default in the others.
void ExpectAbsent(Store& store, const std::string& key) {
  EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(store.GetInt(key, 4242), 4242) << key;
  EXPECT_EQ(store.GetFloat(key, 4242.0f), 4242.0f) << key;
  EXPECT_EQ(store.GetString(key, "default"), "default") << key;
}

void QuietLog() {
  Log::SetEcho(false);
  Log::Clear();
}

// ---- The contract every store keeps ----

template <class T>
std::unique_ptr<Store> MakeStore(const fs::path& folder);
template <>
std::unique_ptr<Store> MakeStore<MemoryStore>(const fs::path&) {
  return std::make_unique<MemoryStore>();
}
template <>
std::unique_ptr<Store> MakeStore<SqliteStore>(const fs::path& folder) {
  // Gives null when the file cannot be opened, which SetUp turns into a failure.
  return SqliteStore::Open((folder / "save.db").string());
}

template <class T>
class StoreContract : public testing::Test {
 protected:
  void SetUp() override {
    QuietLog();
    store_ = MakeStore<T>(folder_.path());
    ASSERT_NE(store_, nullptr);
  }
  // The contract tests do nothing that should fail, so one logged error anywhere in a test is
  // enough to fail it.
  void TearDown() override { EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "a store call logged an error"; }

  // Declared before the store and so destroyed after it: the file is closed before its folder is
  // removed.
  TempFolder folder_;
  std::unique_ptr<Store> store_;
};

// Gives the test names "Memory" and "Sqlite" in place of an index.
struct StoreName {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
  }
};

using StoreTypes = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(StoreContract, StoreTypes, StoreName);

TYPED_TEST(StoreContract, EveryValueComesBackExactlyUnderItsOwnKey) {
  // The fixture is a template here, so its members have to be reached through this.
  Store& store = *this->store_;
  // Writes everything before checking anything, so that a key overwritten by a similar one is
  // found.
  for (const Sample& sample : Samples()) Write(store, sample);
  for (const Sample& sample : Samples()) ExpectHolds(store, sample);
}

TYPED_TEST(StoreContract, AnAbsentKeyOrAValueOfAnotherTypeReadsAsTheDefault) {
  Store& store = *this->store_;
  ExpectAbsent(store, "missing");
  // Without a default from the caller these are 0, 0.0 and the empty string.
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetString("missing"), "");

  store.SetInt("int", 12);
  store.SetFloat("float", 2.0f);
  store.SetString("int text", "12");
  store.SetString("float text", "2.5");
  // Values are not converted: the int 12 does not read as 12.0f, and the text "12" further down
  // does not read as a number.
  EXPECT_EQ(store.GetFloat("int", 9.0f), 9.0f);
  EXPECT_EQ(store.GetString("int", "d"), "d");
  EXPECT_EQ(store.GetInt("float", 9), 9);
  EXPECT_EQ(store.GetString("float", "d"), "d");
  EXPECT_EQ(store.GetInt("int text", 9), 9);
  EXPECT_EQ(store.GetFloat("float text", 9.0f), 9.0f);
}

TYPED_TEST(StoreContract, AWriteReplacesBothValueAndType) {
  Store& store = *this->store_;
  store.SetInt("k", 1);
  store.SetString("k", "text");
  // A key has one value, not one for each type: once text is written, the int is gone and the
  // default 9 comes back.
  EXPECT_EQ(store.GetInt("k", 9), 9);
  EXPECT_EQ(store.GetString("k"), "text");
  store.SetFloat("k", 1.5f);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_EQ(store.GetFloat("k"), 1.5f);
  store.SetInt("k", 7);
  store.SetInt("k", 8);
  EXPECT_EQ(store.GetInt("k"), 8);
  EXPECT_EQ(store.GetFloat("k", 9.0f), 9.0f);
}

TYPED_TEST(StoreContract, DeleteKeyRemovesThatKeyOnly) {
  Store& store = *this->store_;
  for (const Sample& sample : Samples()) Write(store, sample);
  // Taken as a prefix this key would remove "LevelStars11" as well, and "%" taken as a pattern
  // would remove everything; the loop at the end checks that the rest is still there.
  store.DeleteKey("LevelStars1");
  store.DeleteKey("%");
  // Deleting a key that does not exist is no error; TearDown would notice one in the log.
  store.DeleteKey("never written");
  ExpectAbsent(store, "LevelStars1");
  ExpectAbsent(store, "%");
  for (const Sample& sample : Samples()) {
    if (sample.key != "LevelStars1" && sample.key != "%") ExpectHolds(store, sample);
  }
}

TYPED_TEST(StoreContract, DeleteAllErasesEveryKeyAndTheStoreGoesOn) {
  Store& store = *this->store_;
  for (const Sample& sample : Samples()) Write(store, sample);
  store.DeleteAll();
  for (const Sample& sample : Samples()) ExpectAbsent(store, sample.key);
  // A write after the erase shows that the store itself is still usable and not just empty.
  store.SetInt("Coins", 150);
  EXPECT_EQ(store.GetInt("Coins", 200), 150);
}

TYPED_TEST(StoreContract, ATransactionKeepsItsWritesOnCommitAndUndoesThemOtherwise) {
  Store& store = *this->store_;
  store.SetInt("Coins", 200);
  store.SetString("kept", "before");
  store.SetInt("deleted", 1);
  // The same changes serve the run that is undone and the one that is committed: an overwrite, two
  // new keys and a deletion, so undoing has to restore, remove and bring back.
  const auto writeAll = [&store] {
    EXPECT_TRUE(store.SetInt("Coins", 50));
    EXPECT_TRUE(store.SetInt("UpgradeStrongWall", 1));
    EXPECT_TRUE(store.DeleteKey("deleted"));
    EXPECT_TRUE(store.SetFloat("StrongWallExtra", 40.0f));
    // Reads inside the transaction see its writes.
    EXPECT_EQ(store.GetInt("Coins"), 50);
    EXPECT_FALSE(store.HasKey("deleted"));
  };
  {
    // Leaves the scope without a commit, and the destructor undoes the writes.
    StoreTransaction tx(store);
    writeAll();
  }
  EXPECT_EQ(store.GetInt("Coins"), 200);
  ExpectAbsent(store, "UpgradeStrongWall");
  ExpectAbsent(store, "StrongWallExtra");
  EXPECT_EQ(store.GetInt("deleted"), 1);
  {
    StoreTransaction tx(store);
    // The erase is seen inside the transaction and is undone with it like single writes.
    store.DeleteAll();
    ExpectAbsent(store, "kept");
  }
  EXPECT_EQ(store.GetString("kept"), "before");
  {
    StoreTransaction tx(store);
    writeAll();
    EXPECT_TRUE(tx.Commit());
    // The transaction is finished, so committing again reports failure; the values below show that
    // it changed nothing.
    EXPECT_FALSE(tx.Commit()) << "a second commit";
  }
  EXPECT_EQ(store.GetInt("Coins"), 50);
  EXPECT_EQ(store.GetInt("UpgradeStrongWall"), 1);
  EXPECT_EQ(store.GetFloat("StrongWallExtra"), 40.0f);
  ExpectAbsent(store, "deleted");
  EXPECT_EQ(store.GetString("kept"), "before");
}

TYPED_TEST(StoreContract, NestedTransactionsUndoTheirOwnWritesAndCommitWithTheOuterOne) {
  Store& store = *this->store_;
  store.SetInt("a", 0);
  {
    StoreTransaction outer(store);
    store.SetInt("a", 1);
    {
      // Left without a commit: "a" goes back to 1, the outer transaction's value, and not to the 0
      // from before both.
      StoreTransaction inner(store);
      store.SetInt("a", 2);
      store.SetInt("b", 2);
    }
    EXPECT_EQ(store.GetInt("a"), 1);
    ExpectAbsent(store, "b");
    {
      StoreTransaction inner(store);
      store.SetInt("c", 3);
      // Hands its write to the outer transaction, which still decides whether it lasts.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(store.GetInt("c"), 3);
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(store.GetInt("c"), 3);
  {
    // The outer transaction is not committed, so the inner one's 4 is undone too and "c" is 3
    // again.
    StoreTransaction outer(store);
    {
      StoreTransaction inner(store);
      store.SetInt("c", 4);
      EXPECT_TRUE(inner.Commit());
    }
  }
  EXPECT_EQ(store.GetInt("c"), 3) << "an inner commit outlived the outer transaction's rollback";
}

// ---- The SQLite file ----

class SqliteStoreTest : public testing::Test {
 protected:
  void SetUp() override { QuietLog(); }

  std::unique_ptr<SqliteStore> Open() const { return SqliteStore::Open(path_.string()); }

  std::vector<fs::path> AsideFiles() const { return FilesSetAside(folder_.path()); }

  // Writes in a child process that is killed the moment the last call returns and the store
  // has what came before it in the file (Settle), so nothing after the calls (a destructor, a
  // close, an exit) can finish the job for the store.
  void WriteInKilledChild(const std::function<void(Store&)>& write) const {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::unique_ptr<SqliteStore> store = Open();
      if (store == nullptr) _exit(3);
      write(*store);
      store->Settle();
      kill(getpid(), SIGKILL);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
  }

  // Must come before path_, whose initial value is built from it.
  TempFolder folder_;
  fs::path path_ = folder_.path() / "save.db";
};

TEST_F(SqliteStoreTest, AReopenedFileHoldsEveryWriteWithItsType) {
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    for (const Sample& sample : Samples()) Write(*store, sample);
    store->SetInt("typed", 5);
    store->SetInt("deleted", 1);
    store->DeleteKey("deleted");
  }
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    for (const Sample& sample : Samples()) ExpectHolds(*store, sample);
    // Written as an int before the reopening: the type is kept in the file too, so a float read
    // gives the default.
    EXPECT_EQ(store->GetFloat("typed", 9.0f), 9.0f);
    ExpectAbsent(*store, "deleted");
    // Leaves the scope right after the erase; the third opening shows that the erase reached the
    // file as well.
    store->DeleteAll();
  }
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  for (const Sample& sample : Samples()) ExpectAbsent(*store, sample.key);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
  EXPECT_TRUE(AsideFiles().empty());
}

// An int under key as the file shows it to another reader right now; nullopt when absent.
std::optional<int> PeekInt(const fs::path& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return value;
}

// Changes reach the file on their own, with no call that waits, in the order they were made:
// a process killed while it writes leaves the file as of some point of its changes.
TEST_F(SqliteStoreTest, ChangesReachTheFileOnTheirOwnInTheirOrderAndSurviveAKill) {
  constexpr int kKeys = 8;
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetString("gone", "x");
    store->SetInt("Coins", 200);
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<SqliteStore> store = Open();
    if (store == nullptr) _exit(3);
    store->SetInt("Coins", 450);
    store->SetFloat("StrongWallExtra", 37.5f);
    store->DeleteKey("gone");
    // Then one change after another, every key given the round's number in turn.
    for (int round = 1;; ++round) {
      for (int key = 0; key < kKeys; ++key) store->SetInt("k" + std::to_string(key), round);
      if (round % 64 == 0) usleep(1000);
    }
  }
  // Killed once the file shows a few rounds: however long that takes on this machine.
  bool seen = false;
  for (int wait = 0; wait < 2000 && !seen; ++wait) {
    seen = PeekInt(path_, "k" + std::to_string(kKeys - 1)).value_or(0) >= 3;
    if (!seen) usleep(5000);
  }
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with status " << status;
  ASSERT_TRUE(seen) << "no change reached the file within 10 s";

  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins", 200), 450);
  EXPECT_EQ(store->GetFloat("StrongWallExtra"), 37.5f);
  EXPECT_FALSE(store->HasKey("gone"));
  // A point in the sequence of changes: the keys before it have the round one more than those
  // after it.
  const int first = store->GetInt("k0", -1);
  EXPECT_GE(first, 3);
  int previous = first;
  for (int key = 1; key < kKeys; ++key) {
    const int round = store->GetInt("k" + std::to_string(key), -1);
    EXPECT_TRUE(round == previous || round == previous - 1) << "k" << key << " " << round << " after " << previous;
    EXPECT_GE(round, first - 1) << key;
    previous = round;
  }
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// The game thread never waits for single changes; it waits once for a group, which is in the
// file when its commit returns (another reader sees it at once).
TEST_F(SqliteStoreTest, OnlyAGroupWaitsForTheFileAndIsInItWhenItsCommitReturns) {
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  for (int coins = 1; coins <= 500; ++coins) EXPECT_TRUE(store->SetInt("Coins", coins));
  EXPECT_EQ(store->GetInt("Coins"), 500) << "read back at once";
  EXPECT_EQ(store->counters().waits, 0);
  {
    StoreTransaction purchase(*store);
    store->SetInt("Coins", 400);
    store->SetInt("ItemPoison", 4);
    EXPECT_TRUE(purchase.Commit());
  }
  EXPECT_EQ(store->counters().waits, 1);
  EXPECT_EQ(PeekInt(path_, "Coins"), 400);
  EXPECT_EQ(PeekInt(path_, "ItemPoison"), 4);
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_EQ(PeekInt(path_, "Coins"), std::nullopt) << "a reset is in the file when it returns";
  EXPECT_LE(store->counters().commits, 500 / 2) << "changes close together share commits";
}

// Without a thread the writer works at the end of frames: nothing is written in the middle of
// one, every change waiting goes into one commit, and a group still writes on the spot.
TEST_F(SqliteStoreTest, WithoutAThreadTheChangesWaitForTheFramesEndAndAGroupWritesOnTheSpot) {
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_.string(), StoreWriter::Mode::AtFrameEnd);
  ASSERT_NE(store, nullptr);
  for (int coins = 1; coins <= 100; ++coins) store->SetInt("Coins", coins);
  EXPECT_EQ(PeekInt(path_, "Coins"), std::nullopt);
  {
    StoreTransaction purchase(*store);
    store->SetInt("ItemFreeze", 5);
    EXPECT_TRUE(purchase.Commit());
  }
  EXPECT_EQ(PeekInt(path_, "Coins"), 100);
  EXPECT_EQ(PeekInt(path_, "ItemFreeze"), 5);
  EXPECT_EQ(store->counters().commits, 1) << "a hundred changes and a group, one commit";
  store->SetInt("Coins", 7);
  store.reset();
  EXPECT_EQ(PeekInt(path_, "Coins"), 7) << "closing writes what waits";
}

// A level end is written at once but its frame does not wait for it: without a thread it is
// in the file at that frame's end (no quarter second of gathering), its backup behind it, and
// Saving() holds until then.
TEST_F(SqliteStoreTest, ALevelEndIsNotWaitedForAndIsInTheFileAtTheFramesEnd) {
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_.string(), StoreWriter::Mode::AtFrameEnd);
  ASSERT_NE(store, nullptr);
  store->AfterFrame();  // the opening's backup
  EXPECT_FALSE(store->Saving());
  store->SetInt("Coins", 30);
  store->SetInt("LevelReached", 5);
  EXPECT_TRUE(store->KeepBackup());
  EXPECT_TRUE(store->Saving());
  EXPECT_EQ(PeekInt(path_, "LevelReached"), std::nullopt) << "not written in the middle of the frame";
  EXPECT_EQ(store->counters().waits, 0);
  store->AfterFrame();
  EXPECT_FALSE(store->Saving());
  EXPECT_EQ(PeekInt(path_, "LevelReached"), 5);
  EXPECT_EQ(PeekInt(path_.string() + ".backup", "Coins"), 30);
  EXPECT_EQ(store->counters().waits, 0);
}

// On the writer's thread: a hurried change is on its way while the disk holds its commit, and
// is written, or found failing, once the disk answers: the game never waits for it, and never
// waits forever on a disk that will not take it.
TEST(StoreWriterTest, AHurriedChangeIsOnItsWayUntilTheDiskAnswers) {
  using Progress = StoreWriter::Progress;
  for (const bool takes : {true, false}) {
    SCOPED_TRACE(takes ? "the disk takes it" : "the disk is full");
    std::mutex mutex;
    std::condition_variable answered;
    bool answer = false;
    StoreWriter writer(
        StoreWriter::Mode::Background,
        [&](const StoreWriter::Batch&, std::string* cause) {
          std::unique_lock lock(mutex);
          answered.wait(lock, [&] { return answer; });
          *cause = "the disk is full";
          return takes;
        },
        [](bool) {}, "save.db");
    StoreWriter::Batch levelEnd;
    levelEnd.changes["LevelReached"] = StoreWriter::Value{5};
    writer.Hand(std::move(levelEnd));
    const StoreWriter::Ticket ticket = writer.Hurry();
    EXPECT_EQ(writer.ProgressOf(ticket), Progress::Writing);
    {
      std::lock_guard lock(mutex);
      answer = true;
    }
    answered.notify_all();
    Progress progress = Progress::Writing;
    for (int wait = 0; wait < 2000 && progress == Progress::Writing; ++wait) {
      progress = writer.ProgressOf(ticket);
      if (progress == Progress::Writing) usleep(5000);
    }
    EXPECT_EQ(progress, takes ? Progress::Written : Progress::Failed);
    EXPECT_EQ(writer.failing(), !takes);
    EXPECT_EQ(writer.counters().waits, 0);
  }
}

TEST_F(SqliteStoreTest, ATransactionReachesTheFileWholeOrNotAtAll) {
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 200);
    store->SetInt("ItemPoison", 3);
  }
  // Killed between the writes of a transaction: none of them is in the file.
  ASSERT_NO_FATAL_FAILURE(WriteInKilledChild([](Store& store) {
    StoreTransaction tx(store);
    store.SetInt("Coins", 100);
    store.SetInt("ItemPoison", 4);
    store.SetString("half", "written");
    // Strikes while the transaction is open, before its destructor could undo anything. The next
    // opening has to find the old state from the file alone.
    kill(getpid(), SIGKILL);
  }));
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 200);
    EXPECT_EQ(store->GetInt("ItemPoison"), 3);
    EXPECT_FALSE(store->HasKey("half"));
  }
  // Killed right after the commit: all of them are.
  ASSERT_NO_FATAL_FAILURE(WriteInKilledChild([](Store& store) {
    StoreTransaction tx(store);
    store.SetInt("Coins", 100);
    store.SetInt("ItemPoison", 4);
    // An exit with a status, not by the signal, makes the helper's check fail, so a refused commit
    // is not taken for a kill.
    if (!tx.Commit()) _exit(5);
  }));
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins"), 100);
  EXPECT_EQ(store->GetInt("ItemPoison"), 4);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, AProcessKilledAtAnyMomentOfItsTransactionsLeavesOnlyWholeOnes) {
  // The child commits rounds of transactions that give every key the round's number; killed
  // wherever it is, the file must hold one round for all keys, and at least the round the
  // child had reported as committed.
  constexpr int kKeys = 8;
  for (int attempt = 0; attempt < 4; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    // The child reports each committed round through this pipe; the parent learns from it how far
    // the file must have got.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      std::unique_ptr<SqliteStore> store = Open();
      if (store == nullptr) _exit(3);
      for (int round = 1;; ++round) {
        StoreTransaction tx(*store);
        for (int key = 0; key < kKeys; ++key) store->SetInt("k" + std::to_string(key), round);
        if (!tx.Commit()) _exit(5);
        // Sent after the commit, so a round the parent has read is in the file. Later rounds may
        // be there too, which is why the check below asks for at least that number.
        if (write(report[1], &round, sizeof round) != sizeof round) _exit(6);
      }
    }
    // With the parent's copy of the writing end closed, a child that dies early ends the read at
    // once instead of leaving it waiting for ever.
    close(report[1]);
    // Let it commit a few rounds (1, 3, 5, 7), then kill it wherever it is.
    int committed = 0;
    // The attempts share one file and every child counts from 1 again. Waiting for at least one
    // report makes sure that the number left by the attempt before has been replaced.
    for (int seen = 0; seen < 1 + 2 * attempt; ++seen) {
      ASSERT_EQ(read(report[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with status " << status;

    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    const int round = store->GetInt("k0", -1);
    EXPECT_GE(round, committed);
    // One transaction gives all the keys the same number, so two different numbers would mean that
    // part of a transaction was kept.
    for (int key = 1; key < kKeys; ++key) EXPECT_EQ(store->GetInt("k" + std::to_string(key), -1), round) << key;
  }
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// Makes a good store file and returns its bytes. Two hundred entries spread it over several pages,
// so that cutting or overwriting hits real content. The inner scope closes the store first, since
// the last close moves the write-ahead log into the file.
Bytes StoreFileBytes(const fs::path& folder) {
  const fs::path path = folder / "made.db";
  {
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
    if (store == nullptr) return {};
    for (int level = 1; level <= 200; ++level) store->SetString("LevelStars" + std::to_string(level), "some text");
  }
  return ReadBytes(path);
}

Bytes SqliteFileBytes(const fs::path& folder, const std::string& sql) {
  const fs::path path = folder / "made.db";
  RunSql(path, sql);
  return ReadBytes(path);
}

// A kind of bad file and the function that produces its bytes. It works in a scratch folder, so
// what it leaves there does not mix with the files the store sets aside.
struct BadFile {
  const char* name;
  std::function<Bytes(const fs::path& scratch)> make;
};

TEST_F(SqliteStoreTest, AFileThatIsNotAStoreIsKeptAsideAndAFreshStoreStarts) {
  const BadFile cases[] = {
      {"random bytes", [](const fs::path&) { return RandomBytes(10000, 7); }},
      {"a SQLite header over random bytes",
       [](const fs::path&) { return Bytes("SQLite format 3\0", 16) + RandomBytes(8176, 8); }},
      {"another program's database",
       [](const fs::path& scratch) {
         return SqliteFileBytes(scratch, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                         "INSERT INTO scores VALUES ('me', 10);");
       }},
      {"our version number over another table shape",
       [](const fs::path& scratch) {
         return SqliteFileBytes(scratch, "CREATE TABLE entries(key TEXT PRIMARY KEY, value);"
                                         "INSERT INTO entries VALUES ('Coins', 999);"
                                         "PRAGMA user_version = 1;");
       }},
      {"a store of the first schema holding a key twice",
       [](const fs::path& scratch) {
         Bytes bytes = SqliteFileBytes(
             scratch,
             "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
             " value) WITHOUT ROWID; INSERT INTO entries VALUES ('LevelStars1', 0, 3), ('LevelStars2', 0, 2);"
             " PRAGMA user_version = 1;");
         // The integrity check passes it; its upgrade once scanned the table for ever.
         const size_t at = bytes.find("LevelStars2");
         // Both keys have 11 characters, so nothing moves in the page. The bytes are edited
         // directly because SQL would refuse a second row with the same key.
         if (at != Bytes::npos) bytes.replace(at, 11, "LevelStars1");
         return bytes;
       }},
      {"a store cut in half",
       [](const fs::path& scratch) {
         const Bytes whole = StoreFileBytes(scratch);
         return whole.substr(0, whole.size() / 2);
       }},
      {"a store with a page overwritten",
       [](const fs::path& scratch) {
         Bytes bytes = StoreFileBytes(scratch);
         // Replaces the third page, bytes 8192 to 12287. The header in the first page stays good,
         // so the damage shows only to a check that goes further.
         if (bytes.size() >= 3 * 4096) bytes.replace(2 * 4096, 4096, RandomBytes(4096, 9));
         return bytes;
       }},
  };
  for (const BadFile& bad : cases) {
    SCOPED_TRACE(bad.name);
    TempFolder scratch;
    TempFolder folder;
    const fs::path path = folder.path() / "save.db";
    const Bytes original = bad.make(scratch.path());
    ASSERT_FALSE(original.empty());
    WriteBytes(path, original);
    // Some of the makers open a store themselves; what that logged must not count below.
    Log::Clear();

    {
      std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
      ASSERT_NE(store, nullptr);
      ExpectAbsent(*store, "Coins");
      store->SetInt("Coins", 210);
    }
    // One bad file gives one message, which names both the file and the place it was moved to.
    ASSERT_EQ(Log::Count(LogLevel::Error), 1);
    const std::string error = Log::Lines().back().text;
    EXPECT_NE(error.find("'" + path.string() + "'"), std::string::npos) << error;

    const std::vector<fs::path> aside = FilesSetAside(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(error.find(aside[0].string()), std::string::npos) << error;
    // Compared outside the macro, so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the file set aside lost its bytes";

    std::unique_ptr<SqliteStore> reopened = SqliteStore::Open(path.string());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins"), 210);
    // Still the one message from before: the fresh store left in place opens without complaint.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  }
}

TEST_F(SqliteStoreTest, ABadFileGoesAsideWithItsWriteAheadLogBothUnchanged) {
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 200);
  }
  // A clean close would have moved the log into the file and removed it; the kill leaves it lying
  // there with the 5000.
  ASSERT_NO_FATAL_FAILURE(WriteInKilledChild([](Store& store) { store.SetInt("Coins", 5000); }));
  const fs::path wal = path_.string() + "-wal";
  ASSERT_TRUE(fs::exists(wal)) << "the killed writer left no write-ahead log";
  // Taken before the store is opened again, as opening is what could change or remove the log.
  const Bytes walBytes = ReadBytes(wal);
  // The log holds the last write only, so the file's own header decides: garbage.
  const Bytes garbage = RandomBytes(fs::file_size(path_), 11);
  WriteBytes(path_, garbage);

  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  // A 5000 here would mean that the log of the bad file had been applied to the new one.
  EXPECT_EQ(store->GetInt("Coins", 200), 200);
  const std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadBytes(aside[0]) == garbage);
  // The log has to move under the matching name: left behind, it would lie beside the fresh file,
  // and the old file would lack its last write.
  ASSERT_TRUE(fs::exists(aside[0].string() + "-wal"));
  EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == walBytes);
}

TEST_F(SqliteStoreTest, ASecondBadFileDoesNotReplaceTheFirstOneSetAside) {
  const Bytes first = RandomBytes(5000, 1);
  const Bytes second = RandomBytes(5000, 2);
  WriteBytes(path_, first);
  // The store returned is destroyed at the end of this statement, so the file is closed when the
  // second bad one is written over it.
  ASSERT_NE(Open(), nullptr);
  WriteBytes(path_, second);
  ASSERT_NE(Open(), nullptr);

  // A set of contents does not depend on the names given or on the order in which the folder is
  // listed.
  std::set<Bytes> kept;
  for (const fs::path& file : AsideFiles()) kept.insert(ReadBytes(file));
  EXPECT_EQ(kept, (std::set<Bytes>{first, second}));
}

TEST_F(SqliteStoreTest, AFileOfANewerGameIsLeftUntouchedAndTheGameRunsInMemory) {
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 999);
  }
  // One above the version this code writes stands for a file it cannot know how to read.
  RunSql(path_, "PRAGMA user_version = " + std::to_string(SaveFile::kSchemaVersion + 1) + ";");
  // Read after the version was changed, so any later difference comes from opening the store.
  const Bytes original = ReadBytes(path_);
  Log::Clear();

  // Open refuses and gives null; OpenOrMemory below gets past the refusal with a store that does
  // not touch the file.
  EXPECT_EQ(Open(), nullptr);
  std::unique_ptr<Store> store = SqliteStore::OpenOrMemory(path_.string());
  ASSERT_NE(store, nullptr);
  store->SetInt("Coins", 1);
  EXPECT_EQ(store->GetInt("Coins"), 1);

  EXPECT_TRUE(ReadBytes(path_) == original);
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_GE(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(Log::Contains("'" + path_.string() + "'"));
}

TEST_F(SqliteStoreTest, AFileLockedByAnotherProgramIsNotTakenForABadOne) {
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 999);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // In write-ahead mode readers would still get in beside an exclusive transaction. Going back to
  // a rollback journal first makes the lock shut out everyone.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(Open(), nullptr);
  // A lock passes, so the file must not be moved away as damaged; the value read at the end shows
  // that it is whole.
  EXPECT_TRUE(AsideFiles().empty());
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins"), 999);
}

TEST_F(SqliteStoreTest, AnEmptyFileBecomesAStoreWithoutComplaint) {
  // To SQLite a file of no bytes is an empty database, so it counts as a fresh start and not as
  // damage.
  WriteBytes(path_, "");
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 3);
  }
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins"), 3);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqliteStoreTest, WhenNoFileCanBeMadeTheGameStillGetsAStore) {
  WriteBytes(folder_.path() / "plain file", "x");
  // The first path needs a folder where a plain file lies. That fails for any user, root included,
  // unlike a folder closed by its permissions.
  const std::string paths[] = {(folder_.path() / "plain file" / "save.db").string(), ""};
  for (const std::string& path : paths) {
    SCOPED_TRACE("path '" + path + "'");
    Log::Clear();
    EXPECT_EQ(SqliteStore::Open(path), nullptr);
    std::unique_ptr<Store> store = SqliteStore::OpenOrMemory(path);
    ASSERT_NE(store, nullptr);
    store->SetString("k", "v");
    EXPECT_EQ(store->GetString("k"), "v");
    EXPECT_GE(Log::Count(LogLevel::Error), 1);
    if (!path.empty()) {
      EXPECT_TRUE(Log::Contains("'" + path + "'"));
    }
  }
  EXPECT_EQ(ReadBytes(folder_.path() / "plain file"), "x");
}

// ---- Files that cannot be used now, files that are not ours, damage ----

// A good save as the game leaves it: closed, no log beside it.
void SaveProgress(const fs::path& path, int coins) {
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
  ASSERT_NE(store, nullptr);
  store->SetInt("Coins", coins);
  store->SetInt("LevelReached", 3);
}

// Reads the coins through a store of its own: -1 means that the store opened without that key, -2
// that it did not open. Opening a good file also keeps a backup of it.
int FileCoins(const fs::path& path) {
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
  return store != nullptr ? store->GetInt("Coins", -1) : -2;
}

TEST_F(SqliteStoreTest, AFileThatCannotBeUsedNowStaysInPlaceAndTheRunKeepsItsProgressInMemory) {
  using testing_store::FaultyDisk;
  struct Case {
    const char* name;
    // Selects which kind of call fails, so one loop can cover writes, reads and opens.
    void (FaultyDisk::*fail)(int);
    int rc;
    const char* cause;
    // Whether the saved values can still be loaded while the fault lasts. Failing writes leave
    // reading possible; failing reads or opens do not.
    bool progressReadable;
  };
  const Case cases[] = {
      // The read-only look itself needs to write the log's index, and fails as the disk does.
      {"a full disk", &FaultyDisk::FailWrites, SQLITE_FULL, "the disk is full", true},
      {"a read-only medium", &FaultyDisk::FailWrites, SQLITE_READONLY, "read-only", true},
      {"an I/O error", &FaultyDisk::FailReads, SQLITE_IOERR_READ, "an I/O error", false},
      {"a file that cannot be opened", &FaultyDisk::FailOpens, SQLITE_CANTOPEN, "cannot be opened", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder.path() / "save.db";
    ASSERT_NO_FATAL_FAILURE(SaveProgress(path, 4321));
    ASSERT_EQ(FileCoins(path), 4321);
    // Taken before the faults begin, to show at the end that not one byte of the file changed.
    const Bytes original = ReadBytes(path);
    Log::Clear();
    {
      // Lives in the inner scope and is declared before the store, so the store closes while the
      // layer is still in place, and the checks after the scope use the real disk.
      FaultyDisk disk;
      (disk.*c.fail)(c.rc);
      std::unique_ptr<Store> store = SqliteStore::OpenOrMemory(path.string());
      ASSERT_NE(store, nullptr);
      // The game gets a working store, and this flag is how it learns that its progress will not
      // last.
      EXPECT_TRUE(store->SaveFailing());
      EXPECT_EQ(store->GetInt("Coins", -1), c.progressReadable ? 4321 : -1);
      store->SetInt("Coins", 1);
      EXPECT_EQ(store->GetInt("Coins"), 1);
      EXPECT_TRUE(Log::Contains(c.cause)) << Log::Lines().front().text;
      EXPECT_TRUE(Log::Contains("'" + path.string() + "'"));
      EXPECT_TRUE(Log::Contains("it is left as it is"));
      // A cause that may pass must not be reported as damage.
      EXPECT_FALSE(Log::Contains("damaged"));
    }
    EXPECT_TRUE(FilesSetAside(folder.path()).empty());
    EXPECT_TRUE(ReadBytes(path) == original);
    EXPECT_EQ(FileCoins(path), 4321) << "the next run, with the cause gone, finds the save as it was";
  }
}

TEST_F(SqliteStoreTest, AJournalBesideTheFileIsNotTakenForDamage) {
  ASSERT_NO_FATAL_FAILURE(SaveProgress(path_, 4321));
  // A stray journal beside a file that keeps a write-ahead log.
  WriteBytes(path_.string() + "-journal", RandomBytes(3000, 5));
  // SQLite would take a journal for something to roll back. Reading the coins shows that this one
  // did no harm.
  EXPECT_EQ(FileCoins(path_), 4321);

  // A genuine hot journal: a writer of the rollback-journal kind killed in the middle of a
  // transaction that had already spilled pages into the file.
  RunSql(path_, "PRAGMA journal_mode = DELETE;");
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) _exit(3);
    // A cache of two pages cannot hold 400 rows of 1000 characters, so SQLite writes changed pages
    // into the file before any commit. The journal then holds what those pages were before.
    sqlite3_exec(db,
                 "PRAGMA cache_size = 2; BEGIN;"
                 "UPDATE entries SET value = 99 WHERE key = 'Coins';"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                 " INSERT INTO entries SELECT 'filler' || i, 2, hex(randomblob(500)), 0 FROM n;",
                 nullptr, nullptr, nullptr);
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GT(fs::file_size(path_.string() + "-journal"), 0u) << "the killed writer left no journal";

  Log::Clear();
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  // Opening has to let SQLite roll the file back from the journal: the 99 and the filler rows go,
  // and the values from before the transaction return.
  EXPECT_EQ(store->GetInt("Coins"), 4321);
  EXPECT_FALSE(store->HasKey("filler1"));
  EXPECT_EQ(store->GetInt("LevelReached"), 3);
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_EQ(Log::Count(LogLevel::Error), 0) << Log::Lines().front().text;
}

// A log written for another save, put beside this one, was replayed into it (its coins were
// read as this save's). It is damage of the side file: set aside, the save kept as it is.
TEST_F(SqliteStoreTest, AWriteAheadLogOfAnotherSaveIsSetAsideAndTheSaveKept) {
  ASSERT_NO_FATAL_FAILURE(SaveProgress(path_, 200));
  ASSERT_NO_FATAL_FAILURE(WriteInKilledChild([](Store& store) { store.SetInt("Coins", 31337); }));
  const Bytes foreign = ReadBytes(path_.string() + "-wal");
  ASSERT_FALSE(foreign.empty()) << "the killed writer left no write-ahead log";

  TempFolder folder;
  const fs::path mine = folder.path() / "save.db";
  ASSERT_NO_FATAL_FAILURE(SaveProgress(mine, 4321));
  WriteBytes(mine.string() + "-wal", foreign);
  Log::Clear();
  for (int start = 0; start < 2; ++start) {
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(mine.string());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 4321) << "start " << start;
    EXPECT_EQ(store->GetInt("LevelReached"), 3) << "start " << start;
  }
  ASSERT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(Log::Contains("does not belong to save file '" + mine.string() + "'"));
  EXPECT_TRUE(FilesSetAside(folder.path()).empty()) << "the save itself is kept";
  std::vector<fs::path> logs;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("save.db.corrupt-") && name.ends_with("-wal")) logs.push_back(entry.path());
  }
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_TRUE(ReadBytes(logs[0]) == foreign);
  EXPECT_TRUE(Log::Contains(logs[0].string()));

  // The save's own log, left by a killed writer, is still its latest progress.
  EXPECT_EQ(FileCoins(path_), 31337);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

// A log that cannot be read leaves the run in memory with the file's older values: that is not
// "the saved progress", and the message says what is missing.
TEST_F(SqliteStoreTest, ALogThatCannotBeReadIsNotReportedAsTheSavedProgressRead) {
  ASSERT_NO_FATAL_FAILURE(SaveProgress(path_, 200));
  ASSERT_NO_FATAL_FAILURE(WriteInKilledChild([](Store& store) { store.SetInt("Coins", 5000); }));
  Log::Clear();
  {
    testing_store::FaultyDisk disk;
    disk.FailOpensOf("-wal", SQLITE_CANTOPEN);
    std::unique_ptr<Store> store = SqliteStore::OpenOrMemory(path_.string());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SaveFailing());
    EXPECT_EQ(store->GetInt("Coins"), 200);
  }
  EXPECT_FALSE(Log::Contains("the saved progress was read"));
  EXPECT_TRUE(Log::Contains("without its write-ahead log '" + path_.string() + "-wal'"));
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_EQ(FileCoins(path_), 5000) << "the next run, able to read the log, finds it";
}

TEST_F(SqliteStoreTest, OnlyARegularFileIsOpenedAndALinkOnlyToOne) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& path)> make;
    // Part of the message expected in the log, which has to name the kind of thing that was found.
    const char* said;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is a FIFO"},
      {"a socket",
       [](const fs::path& path) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // The address holds the path in a short fixed array. Strictly less leaves room for the
         // ending zero that strcpy writes.
         ASSERT_LT(path.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, path.c_str());
         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         // Closing the socket does not remove its name from the folder, and that name is what the
         // store has to recognise.
         close(fd);
       },
       "is a socket"},
      {"a link to a device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, "is a device"},
      {"a link to a FIFO",
       [](const fs::path& path) {
         ASSERT_EQ(mkfifo((path.string() + ".fifo").c_str(), 0600), 0);
         fs::create_symlink(path.string() + ".fifo", path);
       },
       "is a FIFO"},
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }, "is a folder"},
      {"a link to nothing", [](const fs::path& path) { fs::create_symlink(path.string() + ".gone", path); },
       "a link to nothing"},
      {"a FIFO beside a good file",
       [](const fs::path& path) {
         SaveProgress(path, 4321);
         // SQLite opens the log by itself when it opens the database, so a look at the main file
         // alone would not be enough. The clean close in SaveProgress leaves the name free for the
         // FIFO.
         ASSERT_EQ(mkfifo((path.string() + "-wal").c_str(), 0600), 0);
       },
       "-wal' is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder.path() / "save.db";
    ASSERT_NO_FATAL_FAILURE(c.make(path));
    Log::Clear();
    // A FIFO opened for reading waits for a writer for ever: this returns only if it is not.
    std::unique_ptr<Store> store = SqliteStore::OpenOrMemory(path.string());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SaveFailing());
    // The store in memory takes the write and reports success, even though SaveFailing says that
    // nothing reaches a file.
    EXPECT_TRUE(store->SetInt("Coins", 5));
    EXPECT_TRUE(Log::Contains(c.said)) << Log::Lines().front().text;
    EXPECT_TRUE(FilesSetAside(folder.path()).empty());
  }

  // A link to a regular file is followed: the writes land in the file it points to.
  const fs::path target = folder_.path() / "real.db";
  ASSERT_NO_FATAL_FAILURE(SaveProgress(target, 4321));
  fs::create_symlink(target, path_);
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 4321);
    store->SetInt("Coins", 17);
  }
  // The link must still be a link; a store that put a new file in its place would leave the target
  // with the old value.
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(FileCoins(target), 17);
}

TEST_F(SqliteStoreTest, AFileWhoseSchemaHoldsMoreThanTheStoresTableIsSetAsideUnrun) {
  const char* const additions[] = {
      // Would hang the first write for ever.
      ("CREATE TRIGGER again AFTER INSERT ON entries BEGIN"
       " INSERT OR REPLACE INTO entries VALUES (NEW.key || 'x', 0, 1, 0); END;"),
      // Would wipe every other key on a write.
      "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries WHERE key <> NEW.key; END;",
      "CREATE VIEW everything AS SELECT * FROM entries;",
      "CREATE INDEX by_value ON entries(value);",
      "CREATE TABLE more(x);",
  };
  // Every addition is tried on a fresh file, so one object more than the store's own table is
  // enough to have the file set aside.
  for (const char* sql : additions) {
    SCOPED_TRACE(sql);
    TempFolder folder;
    const fs::path path = folder.path() / "save.db";
    {
      // A fresh store has no backup yet, so the game starts afresh.
      std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
      ASSERT_NE(store, nullptr);
      store->SetInt("Coins", 4321);
      store->SetInt("LevelReached", 3);
    }
    RunSql(path, sql);
    const Bytes original = ReadBytes(path);
    Log::Clear();
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
    ASSERT_NE(store, nullptr);
    // Had the triggers survived, this insert would hang with the first one, and the insert after
    // it would erase Coins with the second. That is why Coins is read after both writes.
    EXPECT_TRUE(store->SetInt("Coins", 5));
    EXPECT_TRUE(store->SetInt("ItemPoison", 1));
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_TRUE(Log::Contains("its schema holds more than the table of saved values")) << Log::Lines().front().text;
    const std::vector<fs::path> aside = FilesSetAside(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    // Compares with the bytes taken after the SQL ran, so the addition is still in the file set
    // aside and nothing was cleaned out of it.
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the file set aside was changed";
  }
}

TEST_F(SqliteStoreTest, AValueTooLongIsRefusedAndTheStoreGoesOn) {
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  // The key's own bytes bring this entry over the limit. It is refused as a whole, and nothing is
  // kept under the key.
  EXPECT_FALSE(store->SetString("huge", std::string(SaveFile::kMaxEntryBytes, 'v')));
  EXPECT_FALSE(store->HasKey("huge"));
  // A value that is too long is the caller's affair and not a failing disk, so saving does not
  // count as failing.
  EXPECT_FALSE(store->SaveFailing());
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  // Leaves room for the four letters of the key, so key and value together come to exactly
  // kMaxEntryBytes.
  EXPECT_TRUE(store->SetString("fits", std::string(SaveFile::kMaxEntryBytes - 4, 'v')));
  EXPECT_TRUE(store->SetInt("Coins", 3));
  // Closes the store before the helper below opens the same file.
  store.reset();
  ASSERT_EQ(FileCoins(path_), 3);  // opening the good file keeps a backup of it

  // A file holding a longer value than the store ever writes was not made by it.
  RunSql(path_, "INSERT INTO entries VALUES ('planted', 2, replace(hex(zeroblob(1500000)), '0', 'x'), 0);");
  Log::Clear();
  store = Open();
  ASSERT_NE(store, nullptr);
  // The planted value has 3000000 characters, two hex digits for each of 1500000 zero bytes, so
  // the file is set aside and the backup takes its place.
  EXPECT_EQ(AsideFiles().size(), 1u);
  EXPECT_FALSE(store->HasKey("planted"));
  EXPECT_EQ(store->GetInt("Coins"), 3) << "the backup taken when the file was last opened";
}

TEST_F(SqliteStoreTest, AValueChangedOnDiskIsNoticedAndTheBackupRestored) {
  struct Case {
    const char* name;
    const char* sql;
  };
  const Case cases[] = {
      {"a value changed", "UPDATE entries SET value = 4096 WHERE key = 'Coins';"},
      {"a key renamed", "UPDATE entries SET key = 'LevelReachex' WHERE key = 'LevelReached';"},
      {"a type changed", "UPDATE entries SET kind = 1, value = 4321.0 WHERE key = 'Coins';"},
      {"an entry added", "INSERT INTO entries VALUES ('ItemPoison', 0, 99, 12345);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder.path() / "save.db";
    ASSERT_NO_FATAL_FAILURE(SaveProgress(path, 4321));
    {
      // Opening a good file keeps a backup of it.
      std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
      ASSERT_NE(store, nullptr);
      store->Settle();
      EXPECT_TRUE(fs::exists(path.string() + ".backup"));
    }
    RunSql(path, c.sql);
    Log::Clear();
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 4321);
    EXPECT_EQ(store->GetInt("LevelReached"), 3);
    EXPECT_FALSE(store->HasKey("ItemPoison"));
    EXPECT_FALSE(store->HasKey("LevelReachex"));
    EXPECT_EQ(FilesSetAside(folder.path()).size(), 1u);
    EXPECT_TRUE(Log::Contains("does not match its checksum")) << Log::Lines().front().text;
    EXPECT_TRUE(Log::Contains("backup")) << Log::Lines().front().text;
  }

  // Changed while the game runs: reads answer from what the store read when it opened
  // the file and every write it made since, so the game goes on with its own progress (and
  // writes it through); the change is found at the next start.
  ASSERT_NO_FATAL_FAILURE(SaveProgress(path_, 4321));
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  store->Settle();  // the opening's backup is made
  RunSql(path_, "UPDATE entries SET value = 4096 WHERE key = 'Coins'; DELETE FROM entries WHERE key = 'LevelReached';");
  Log::Clear();
  EXPECT_EQ(store->GetInt("Coins", 200), 4321);
  EXPECT_EQ(store->GetInt("LevelReached"), 3);
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_TRUE(store->SetInt("Coins", 4500));
  EXPECT_EQ(store->GetInt("Coins"), 4500);
  // The file without the deleted entry is not copied over the backup that has it...
  store->KeepBackup();
  store->Settle();
  EXPECT_TRUE(Log::Contains("lacks 1 of the 2 values its backup"));
  store.reset();
  // ...and the next start takes it for the damage it is and brings the backup back.
  Log::Clear();
  store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins"), 4321);
  EXPECT_EQ(store->GetInt("LevelReached"), 3);
  EXPECT_TRUE(Log::Contains("is restored"));
}

// An emptied save (SQLite reads a file of 0 bytes as an empty database) or one with entries
// deleted by hand, beside a backup that has them, used to start a new game silently, and the
// next start backed the empty store up over the good backup.
TEST_F(SqliteStoreTest, ASaveThatLostValuesItsBackupHoldsIsSetAsideAndTheBackupRestored) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"emptied to 0 bytes", [](const fs::path& path) { WriteBytes(path, ""); }},
      {"cut to 1 byte", [](const fs::path& path) { WriteBytes(path, ReadBytes(path).substr(0, 1)); }},
      {"an entry deleted", [](const fs::path& path) { RunSql(path, "DELETE FROM entries WHERE key = 'Coins';"); }},
      {"every entry deleted", [](const fs::path& path) { RunSql(path, "DELETE FROM entries;"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder.path() / "save.db";
    const std::string backup = path.string() + ".backup";
    ASSERT_NO_FATAL_FAILURE(SaveProgress(path, 4321));
    ASSERT_NE(SqliteStore::Open(path.string()), nullptr);  // a start keeps the backup
    c.damage(path);
    const Bytes damaged = ReadBytes(path);
    Log::Clear();
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      std::unique_ptr<SqliteStore> store = SqliteStore::Open(path.string());
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->GetInt("Coins", 200), 4321);
      EXPECT_EQ(store->GetInt("LevelReached"), 3);
    }
    // Said once, naming the file set aside and the backup; the second start finds the save whole.
    ASSERT_EQ(Log::Count(LogLevel::Error), 1);
    const std::vector<fs::path> aside = FilesSetAside(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Log::Contains(aside[0].string()));
    EXPECT_TRUE(Log::Contains("'" + backup + "'"));
    EXPECT_TRUE(ReadBytes(aside[0]) == damaged);
    EXPECT_EQ(FileCoins(backup), 4321) << "the backup keeps the progress";
  }

  // A first start with neither a save nor a backup is a new game, said nowhere.
  TempFolder fresh;
  Log::Clear();
  std::unique_ptr<SqliteStore> store = SqliteStore::Open((fresh.path() / "save.db").string());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins", 200), 200);
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_TRUE(FilesSetAside(fresh.path()).empty());
}

// Values erased on purpose (a reset, a removed key) are no damage: the backup follows them at
// once, so the next start finds the save as the player left it.
TEST_F(SqliteStoreTest, ValuesErasedOnPurposeTakeTheBackupAlongAndAreNoDamage) {
  ASSERT_NO_FATAL_FAILURE(SaveProgress(path_, 4321));
  const std::string backup = path_.string() + ".backup";
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->DeleteKey("LevelReached"));
  }
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 4321);
    EXPECT_FALSE(store->HasKey("LevelReached"));
    ASSERT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->KeepBackup());
  }
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("Coins"));
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
  EXPECT_TRUE(AsideFiles().empty());
  // This start's own backup is written by the writer: read the backup once it is in place.
  EXPECT_TRUE(store->Settle());
  EXPECT_EQ(FileCoins(backup), -1);
}

TEST_F(SqliteStoreTest, ADamagedSaveGetsBackTheProgressOfTheLastLevelEnd) {
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 100);
    store->SetInt("LevelReached", 4);
    EXPECT_TRUE(store->KeepBackup());  // a level ends
    store->SetInt("Coins", 250);       // then more is won, and the file is damaged
  }
  // Read after the scope has closed the store, so that the last write is in the file and not in a
  // log beside it.
  const Bytes whole = ReadBytes(path_);
  WriteBytes(path_, whole.substr(0, whole.size() / 2));
  Log::Clear();
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    // The value from the level's end: the 250 won after the backup is lost with the damaged file.
    EXPECT_EQ(store->GetInt("Coins"), 100);
    EXPECT_EQ(store->GetInt("LevelReached"), 4);
    // Damage and restoring are told in one message, not two.
    ASSERT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains("is restored"));
    EXPECT_TRUE(Log::Contains(path_.string() + ".backup"));
    EXPECT_EQ(AsideFiles().size(), 1u);
  }

  // With the backup damaged too, a fresh store starts and says so.
  WriteBytes(path_, RandomBytes(8192, 3));
  // Both files are noise now, so there is nothing to restore and the default 200 comes back.
  WriteBytes(path_.string() + ".backup", RandomBytes(8192, 4));
  Log::Clear();
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins", 200), 200);
  EXPECT_TRUE(Log::Contains("cannot be used either"));
}

// The open's backup made on a thread of its own, while the game writes: it is one whole state of
// the file, a level end's backup waits for it, and a damaged save comes back from it.
TEST_F(SqliteStoreTest, AnOpeningsBackupMadeAsideIsWholeAndALevelEndsBackupFollowsIt) {
  ASSERT_NO_FATAL_FAILURE(SaveProgress(path_, 100));
  const std::string backup = path_.string() + ".backup";
  fs::remove(backup);
  {
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_.string());
    ASSERT_NE(store, nullptr);
    for (int coins = 101; coins <= 140; ++coins) EXPECT_TRUE(store->SetInt("Coins", coins));
  }
  ASSERT_TRUE(fs::exists(backup)) << "closing waits for the copy";
  EXPECT_EQ(SaveFile::Examine(backup).verdict, SaveFile::Verdict::Usable);
  const int copied = FileCoins(backup);
  EXPECT_GE(copied, 100);
  EXPECT_LE(copied, 140);
  {
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_.string());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetInt("Coins", 300));
    EXPECT_TRUE(store->KeepBackup());  // a level ends: after the opening's copy, not mixed with it
    EXPECT_TRUE(store->SetInt("Coins", 400));
  }
  const Bytes whole = ReadBytes(path_);
  WriteBytes(path_, whole.substr(0, whole.size() / 2));
  Log::Clear();
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins"), 300);
  EXPECT_TRUE(Log::Contains("is restored"));
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(SqliteStoreTest, AFileOfTheFirstSchemaGetsItsChecksums) {
  // The table has three columns and no checksum. The values cover all three types, so each kind
  // has to survive the upgrade.
  RunSql(path_,
         "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value)"
         " WITHOUT ROWID; INSERT INTO entries VALUES ('Coins', 0, 4321), ('StrongWallExtra', 1, 2.5),"
         " ('name', 2, 'x'); PRAGMA user_version = 1;");
  {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 4321);
  }
  // The second opening reads what the first one upgraded, so the checksums written then have to
  // fit the values.
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins"), 4321);
  EXPECT_EQ(store->GetFloat("StrongWallExtra"), 2.5f);
  EXPECT_EQ(store->GetString("name"), "x");
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqliteStoreTest, AWriteTheDiskCannotTakeIsKeptInMemoryAndTriedAgain) {
  testing_store::FaultyDisk disk;
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  store->SetInt("Coins", 200);
  EXPECT_TRUE(store->Settle());
  EXPECT_FALSE(store->SaveFailing());

  disk.FailWrites(SQLITE_FULL);
  store->SetInt("Coins", 300);
  EXPECT_FALSE(store->Settle());
  EXPECT_TRUE(store->SaveFailing());
  EXPECT_EQ(store->GetInt("Coins"), 300);
  store->DeleteKey("Coins");
  EXPECT_FALSE(store->HasKey("Coins"));
  store->SetInt("Coins", 350);
  {
    StoreTransaction tx(*store);
    store->SetInt("ItemPoison", 5);
    store->SetInt("UpgradeStrongWall", 1);
    EXPECT_FALSE(tx.Commit());
  }
  EXPECT_EQ(store->GetInt("ItemPoison"), 5);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "one message while the writes fail, not one per write";
  EXPECT_TRUE(Log::Contains("the disk is full"));

  disk.Heal();
  store->SetInt("LevelReached", 2);
  EXPECT_TRUE(store->Settle());
  EXPECT_FALSE(store->SaveFailing());
  store.reset();
  std::unique_ptr<SqliteStore> reopened = Open();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Coins"), 350);
  EXPECT_EQ(reopened->GetInt("ItemPoison"), 5);
  EXPECT_EQ(reopened->GetInt("UpgradeStrongWall"), 1);
  EXPECT_EQ(reopened->GetInt("LevelReached"), 2);
}

// ---- The current store ----

TEST(StoreCurrentTest, IsTheProcessStoreUntilOneIsSetAndAfterAReset) {
  Store& process = Store::Current();
  // Marks the process's store, so that the checks below can tell it from the other one by content
  // as well as by address.
  process.SetInt("current test", 1);
  {
    MemoryStore other;
    Store::SetCurrent(&other);
    EXPECT_EQ(&Store::Current(), &other);
    EXPECT_FALSE(Store::Current().HasKey("current test"));
    // Null stands for going back to the process's own store.
    Store::SetCurrent(nullptr);
    EXPECT_EQ(&Store::Current(), &process);

    // Set again and left set, so that the store's destructor runs while it is the current one.
    Store::SetCurrent(&other);
  }
  // Destroying the current store must not leave a dangling current one.
  EXPECT_EQ(&Store::Current(), &process);
  EXPECT_EQ(Store::Current().GetInt("current test"), 1);
  // The process's store goes on after this test, so the mark is taken out.
  process.DeleteKey("current test");
}

// ---- The save file's location ----

class SaveLocationTest : public testing::Test {
 protected:
  // The cases change environment variables that belong to the whole process, so their values are
  // kept here and put back in TearDown.
  void SetUp() override {
    QuietLog();
    Keep("HOME", &home_);
    Keep("XDG_DATA_HOME", &xdg_);
  }
  void TearDown() override {
    Restore("HOME", home_);
    Restore("XDG_DATA_HOME", xdg_);
  }

  static void Keep(const char* name, std::optional<std::string>* kept) {
    const char* value = getenv(name);
    // Copied, because a later setenv may invalidate the pointer. An unset variable leaves the
    // optional empty, so that Restore unsets it rather than setting it to nothing.
    if (value != nullptr) *kept = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::optional<std::string> home_;
  std::optional<std::string> xdg_;
};

TEST_F(SaveLocationTest, PicksTheGivenFolderThenXdgThenHomeAndMakesIt) {
  // "{root}" stands for the case's own temporary folder; nullopt leaves the variable unset.
  struct Case {
    const char* name;
    std::optional<std::string> dataDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expectedFolder;  // empty: no path and an error
  };
  const Case cases[] = {
      {"the given folder wins", "{root}/given/dir", "{root}/xdg", "{root}/home", "{root}/given/dir"},
      {"then XDG_DATA_HOME", std::nullopt, "{root}/xdg", "{root}/home", "{root}/xdg/fortress"},
      {"XDG_DATA_HOME without HOME", std::nullopt, "{root}/xdg", std::nullopt, "{root}/xdg/fortress"},
      {"then HOME", std::nullopt, std::nullopt, "{root}/home", "{root}/home/.local/share/fortress"},
      {"HOME with an empty XDG_DATA_HOME", std::nullopt, "", "{root}/home", "{root}/home/.local/share/fortress"},
      {"HOME with a relative XDG_DATA_HOME", std::nullopt, "relative", "{root}/home",
       "{root}/home/.local/share/fortress"},
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, ""},
      {"an empty given folder is no reason to use HOME", "", std::nullopt, "{root}/home", ""},
      {"a given folder that cannot be made", "{root}/plain file/dir", std::nullopt, "{root}/home", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    // Lies in the way of the last case, which asks for a folder beneath it.
    WriteBytes(root.path() / "plain file", "x");
    const auto expand = [&](std::string text) {
      // The placeholder has 6 characters and counts at the start alone, so "relative" and the
      // empty string pass unchanged.
      if (text.starts_with("{root}")) text.replace(0, 6, root.path().string());
      return text;
    };
    const auto set = [&](const char* name, const std::optional<std::string>& value) {
      if (value) {
        setenv(name, expand(*value).c_str(), 1);
      } else {
        unsetenv(name);
      }
    };
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    std::optional<std::string> dataDir;
    // An unset folder stays unset and an empty one stays empty: the cases expect the first to fall
    // back on the environment and the second to fail.
    if (c.dataDir) dataDir = expand(*c.dataDir);
    Log::Clear();

    const std::string path = SaveLocation::SaveFilePath(dataDir);
    if (c.expectedFolder.empty()) {
      EXPECT_EQ(path, "");
      EXPECT_EQ(Log::Count(LogLevel::Error), 1);
      // Where no path is expected, no folder may be made under HOME either, which would be the
      // sign of a silent fallback.
      EXPECT_FALSE(fs::exists(root.path() / "home" / ".local"));
    } else {
      const fs::path folder = expand(c.expectedFolder);
      EXPECT_EQ(path, (folder / "save.db").string());
      // Asking for the path also makes the folder, including the levels above it, as none of them
      // exist before the call.
      EXPECT_TRUE(fs::is_directory(folder));
      EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    }
    // Looked up from the working directory, which is where a relative path would have made its
    // folder.
    EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_DATA_HOME was used";
  }
}

}  // namespace
}  // namespace rt
