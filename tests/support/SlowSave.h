/*
 * Passes reads, writes and deletes straight to an in-memory store, while a separate flag plays the
 * save in flight. KeepBackup raises the flag and no method lowers it, so Saving stays true until
 * the test clears the public field. The flag delays no write: the setters ignore it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTransaction.h"

namespace testing_support {

// A save on a slow disk: a level end's progress stays on its way to the file until the test
// lets it arrive; everything else is the memory store's.
class SlowSave final : public rt::Store {
 public:
  bool KeepBackup() override {
    saving = true;
    return true;
  }
  bool Saving() const override { return saving; }
  bool saving = false;

  bool SetInt(const std::string& key, int value) override { return inner_.SetInt(key, value); }
  bool SetFloat(const std::string& key, float value) override { return inner_.SetFloat(key, value); }
  bool SetString(const std::string& key, const std::string& value) override { return inner_.SetString(key, value); }
  bool HasKey(const std::string& key) override { return inner_.HasKey(key); }
  bool DeleteKey(const std::string& key) override { return inner_.DeleteKey(key); }
  bool DeleteAll() override { return inner_.DeleteAll(); }

 private:
  int ReadInt(const std::string& key, int defaultValue) override { return inner_.GetInt(key, defaultValue); }
  float ReadFloat(const std::string& key, float defaultValue) override { return inner_.GetFloat(key, defaultValue); }
  std::string ReadString(const std::string& key, const std::string& defaultValue) override {
    return inner_.GetString(key, defaultValue);
  }
  void BeginTransaction() override { transactions_.push_back(std::make_unique<rt::StoreTransaction>(inner_)); }
  bool EndTransaction(bool commit) override {
    // An end without a begin reports false; back() on an empty vector would be undefined.
    if (transactions_.empty()) return false;
    // With commit false, Commit is never called and the result is true; otherwise the result is
    // Commit's own.
    const bool reached = !commit || transactions_.back()->Commit();
    // Popping destroys the newest transaction, so nested ones end in reverse order of opening.
    transactions_.pop_back();
    return reached;
  }

  // Declared before transactions_, so it is destroyed after the transactions built on it.
  rt::MemoryStore inner_;
  std::vector<std::unique_ptr<rt::StoreTransaction>> transactions_;
};

}  // namespace testing_support
