#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/SavedValue.h"
#include "platform/store/Store.h"

namespace rt {

class StoreTransaction;

/// A store that hands every call to another one and reports, for each key, what the run
/// found there before it changed it: the first read of a key that the run has not written
/// (or erased) yet. Those values are all a later run needs to start from the same save: a
/// recorded run writes them down, and its replay fills a MemoryStore with them.
///
/// A key whose presence is asked first and whose value is read later is reported twice,
/// as Present and then with its value; a key read with a type it does not hold is reported
/// with the default the read gave (the same read of a store holding that default gives the
/// same answer). A write that a transaction later undoes still counts as a write.
class FirstReadStore final : public Store {
 public:
  using Observer = std::function<void(const SavedValue&)>;

  /// `inner` must outlive this store.
  FirstReadStore(Store& inner, Observer observer);
  ~FirstReadStore() override;

  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool SaveFailing() const override { return inner_.SaveFailing(); }
  bool KeepBackup() override { return inner_.KeepBackup(); }
  // Saving stays false: a recorded run never waits for a level end's save, since its replay,
  // on the recorded values in memory, must leave the level in the same frame.
  void AfterFrame() override { inner_.AfterFrame(); }

 private:
  int ReadInt(const std::string& key, int defaultValue) override;
  float ReadFloat(const std::string& key, float defaultValue) override;
  std::string ReadString(const std::string& key, const std::string& defaultValue) override;
  void BeginTransaction() override;
  bool EndTransaction(bool commit) override;

  // Whether a read of key still tells what the save held at the start.
  bool Unchanged(const std::string& key) const { return !erasedAll_ && !changed_.contains(key); }
  void Report(const std::string& key, SavedValue value);

  Store& inner_;
  Observer observer_;
  std::set<std::string> changed_;
  std::set<std::string> reported_;
  std::set<std::string> reportedPresent_;
  bool erasedAll_ = false;
  std::vector<std::unique_ptr<StoreTransaction>> transactions_;
};

}  // namespace rt
