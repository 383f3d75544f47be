#include "platform/store/MemoryStore.h"

namespace rt {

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

void MemoryStore::SetInt(const std::string& key, int value) { values_[key] = value; }

void MemoryStore::SetFloat(const std::string& key, float value) { values_[key] = value; }

void MemoryStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemoryStore::HasKey(const std::string& key) { return values_.contains(key); }

void MemoryStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryStore::DeleteAll() { values_.clear(); }

}  // namespace rt
