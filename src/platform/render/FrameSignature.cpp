#include "platform/render/FrameSignature.h"

#include <cstring>

namespace rt {

namespace {
constexpr std::uint64_t kPrime = 1099511628211ull;
}  // namespace

void FrameSignature::Add(std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash_ ^= (value >> (i * 8)) & 0xffu;
    hash_ *= kPrime;
  }
}

void FrameSignature::Add(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Add(static_cast<std::uint64_t>(bits));
}

void FrameSignature::Add(std::string_view text) {
  // The length first, so "ab" + "c" and "a" + "bc" differ.
  Add(static_cast<std::uint64_t>(text.size()));
  for (char c : text) {
    hash_ ^= static_cast<unsigned char>(c);
    hash_ *= kPrime;
  }
}

}  // namespace rt
