#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/Store.h"

namespace rt {

/// A store that lives in memory only: for tests, and for a game whose save file cannot be used.
class MemoryStore final : public Store {
 public:
  /// Starts empty.
  MemoryStore() = default;

  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

 private:
  int ReadInt(const std::string& key, int defaultValue) override;
  float ReadFloat(const std::string& key, float defaultValue) override;
  std::string ReadString(const std::string& key, const std::string& defaultValue) override;

  template <class T>
  T Read(const std::string& key, const T& defaultValue) const;

  std::unordered_map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace rt
