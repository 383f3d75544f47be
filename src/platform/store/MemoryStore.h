#pragma once

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/store/Store.h"

namespace rt {

/// A store that lives in memory only: for tests, and for a game whose save file cannot be used.
class MemoryStore final : public Store {
 public:
  using Value = std::variant<int, float, std::string>;
  using Values = std::unordered_map<std::string, Value>;

  /// Starts empty.
  MemoryStore() = default;
  /// Starts with values (read from a save file that cannot be written, say). A store that
  /// standsInForFile says so through SaveFailing(), so the player learns that progress is
  /// not being saved.
  MemoryStore(Values values, bool standsInForFile);

  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool SaveFailing() const override { return standsInForFile_; }

 private:
  int ReadInt(const std::string& key, int defaultValue) override;
  float ReadFloat(const std::string& key, float defaultValue) override;
  std::string ReadString(const std::string& key, const std::string& defaultValue) override;
  void BeginTransaction() override;
  bool EndTransaction(bool commit) override;

  template <class T>
  T Read(const std::string& key, const T& defaultValue) const;

  Values values_;
  // The values as each open transaction found them, the innermost last.
  std::vector<Values> before_;
  bool standsInForFile_ = false;
};

}  // namespace rt
