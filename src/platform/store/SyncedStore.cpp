#include "platform/store/SyncedStore.h"

#include <utility>

#include "platform/store/StoreTransaction.h"

namespace rt {

SyncedStore::SyncedStore(std::unique_ptr<Store> inner, WriteCount fileWrites)
    : inner_(std::move(inner)), fileWrites_(std::move(fileWrites)) {}

// Open transactions end (undone) before the inner store goes, innermost first.
SyncedStore::~SyncedStore() {
  while (!transactions_.empty()) transactions_.pop_back();
}

// A write that failed may still have changed the file half-way (SQLite undoes it through its
// journal, which is then a file of its own): every call that may touch the file counts.
bool SyncedStore::SetInt(const std::string& key, int value) {
  changed_ = true;
  return inner_->SetInt(key, value);
}

bool SyncedStore::SetFloat(const std::string& key, float value) {
  changed_ = true;
  return inner_->SetFloat(key, value);
}

bool SyncedStore::SetString(const std::string& key, const std::string& value) {
  changed_ = true;
  return inner_->SetString(key, value);
}

bool SyncedStore::DeleteKey(const std::string& key) {
  changed_ = true;
  return inner_->DeleteKey(key);
}

bool SyncedStore::DeleteAll() {
  changed_ = true;
  return inner_->DeleteAll();
}

bool SyncedStore::KeepBackup() {
  changed_ = true;
  return inner_->KeepBackup();
}

bool SyncedStore::TakeChanged() {
  if (fileWrites_) {
    const int64_t writes = fileWrites_();
    return std::exchange(writesSeen_, writes) != writes;
  }
  if (!transactions_.empty()) return false;
  return std::exchange(changed_, false);
}

void SyncedStore::BeginTransaction() { transactions_.push_back(std::make_unique<StoreTransaction>(*inner_)); }

bool SyncedStore::EndTransaction(bool commit) {
  if (transactions_.empty()) return false;
  changed_ = true;
  bool reached = true;
  if (commit) reached = transactions_.back()->Commit();
  transactions_.pop_back();
  return reached;
}

}  // namespace rt
