#pragma once

#include <string>

namespace rt {

/// One value of a store as a run found it: the key, and what a read of it gave.
struct SavedValue {
  enum class Type {
    Int,
    Float,
    String,
    /// The key was only asked about (HasKey) and was there; its value was never read.
    Present,
  };
  std::string key;
  Type type = Type::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  bool operator==(const SavedValue&) const = default;
};

}  // namespace rt
