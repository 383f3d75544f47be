#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace rt {

/// A fingerprint of what one frame shows (64-bit FNV-1a over everything a draw call reads):
/// two frames with the same fingerprint draw the same picture, so the second need not be
/// drawn or presented. Numbers are taken bit for bit, so any change, however small, counts.
class FrameSignature {
 public:
  void Add(std::uint64_t value);
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  void Add(float value);
  void Add(std::string_view text);
  void Add(Vector2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(Color c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }

  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace rt
