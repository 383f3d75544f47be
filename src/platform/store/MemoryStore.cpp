/*
 * Keeps the values in a hash map from key to a variant of int, float or string. Reads share one
 * template, writes replace the entry whatever type it had, and a transaction is a full copy of the
 * map taken when it begins.
 */
#include "platform/store/MemoryStore.h"

#include <utility>

namespace rt {

MemoryStore::MemoryStore(Values values, bool standsInForFile)
    : values_(std::move(values)), standsInForFile_(standsInForFile) {}

// Nothing is converted: a key holding the int 3 gives the default when read as a float, just as an
// absent key does.
template <class T>
T MemoryStore::Read(const std::string& key, const T& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

int MemoryStore::ReadInt(const std::string& key, int defaultValue) { return Read(key, defaultValue); }

float MemoryStore::ReadFloat(const std::string& key, float defaultValue) { return Read(key, defaultValue); }

std::string MemoryStore::ReadString(const std::string& key, const std::string& defaultValue) {
  return Read(key, defaultValue);
}

bool MemoryStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  return true;
}

bool MemoryStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  return true;
}

bool MemoryStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

bool MemoryStore::HasKey(const std::string& key) { return values_.contains(key); }

bool MemoryStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  return true;
}

bool MemoryStore::DeleteAll() {
  values_.clear();
  return true;
}

void MemoryStore::BeginTransaction() { before_.push_back(values_); }

bool MemoryStore::EndTransaction(bool commit) {
  if (before_.empty()) return false;
  // A commit only drops its snapshot, so an outer transaction can still undo the change: 5, begin,
  // 7, begin, 9, commit, undo ends at 5.
  if (!commit) values_ = std::move(before_.back());
  before_.pop_back();
  return true;
}

}  // namespace rt
