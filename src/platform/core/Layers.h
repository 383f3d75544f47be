#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace rt {

/// A set of layers as bits (bit i = layer i).
struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }
  constexpr bool operator==(const LayerMask&) const = default;
  static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
  /// The mask of one layer; empty for an index outside 0..31.
  static constexpr LayerMask Of(int layer) { return LayerMask{layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
};

/// The table of named layers (0..31). Built in: 0 "Default", 1 "TransparentFX",
/// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game names the others.
class Layers {
 public:
  static constexpr int kIgnoreRaycast = 2;
  /// Names a layer; an index outside 0..31 is ignored.
  static void Define(int index, const std::string& name);
  /// -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  static const std::string& LayerToName(int index);
  /// The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<const char*> names);
  /// Every layer but "Ignore Raycast": what queries use when given no mask.
  static constexpr LayerMask DefaultQueryLayers() { return LayerMask{~(1u << kIgnoreRaycast)}; }
  static void Reset();

 private:
  static std::array<std::string, 32>& Table();
};

}  // namespace rt
