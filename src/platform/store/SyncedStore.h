#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace rt {

class StoreTransaction;

/// A store whose file is only lasting once someone else copies it to lasting storage: in a
/// browser the save file lives in the page's memory and the browser's own storage takes a
/// copy of it, asynchronously. Every call goes to `inner`. TakeChanged() tells whether the
/// file may have changed since it was last asked: by the count of the file's writes that
/// `fileWrites` gives (a store that writes later, at the end of a frame, is asked after it),
/// or without one by the calls that change values. A copy that failed (SetCopyFailing) shows
/// as SaveFailing(), so the game tells the player that progress cannot be saved, as for a
/// full disk, until a later copy works.
class SyncedStore final : public Store {
 public:
  using WriteCount = std::function<int64_t()>;
  explicit SyncedStore(std::unique_ptr<Store> inner, WriteCount fileWrites = {});
  ~SyncedStore() override;

  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override { return inner_->HasKey(key); }
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool SaveFailing() const override { return copyFailing_ || inner_->SaveFailing(); }
  bool KeepBackup() override;
  bool Saving() const override { return inner_->Saving(); }
  void AfterFrame() override { inner_->AfterFrame(); }

  /// Whether the file may have changed since the last call (the first call: true); clears
  /// the note. Without a write count, not while a group of writes is open: its changes are
  /// asked for once it has ended.
  bool TakeChanged();
  /// Tells whether the last copy to lasting storage failed (true) or worked (false).
  void SetCopyFailing(bool failing) { copyFailing_ = failing; }
  bool copyFailing() const { return copyFailing_; }

 private:
  int ReadInt(const std::string& key, int defaultValue) override { return inner_->GetInt(key, defaultValue); }
  float ReadFloat(const std::string& key, float defaultValue) override {
    return inner_->GetFloat(key, defaultValue);
  }
  std::string ReadString(const std::string& key, const std::string& defaultValue) override {
    return inner_->GetString(key, defaultValue);
  }
  void BeginTransaction() override;
  bool EndTransaction(bool commit) override;

  std::unique_ptr<Store> inner_;
  WriteCount fileWrites_;
  int64_t writesSeen_ = -1;
  std::vector<std::unique_ptr<StoreTransaction>> transactions_;
  bool changed_ = true;
  bool copyFailing_ = false;
};

}  // namespace rt
