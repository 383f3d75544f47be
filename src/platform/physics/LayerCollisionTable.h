#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Layers.h"

namespace rt {

/// Which layers' colliders meet: solid colliders of two layers touch in Box2D, and trigger
/// contacts between them are reported, only when the layers meet. Every layer meets every
/// layer (itself too) until told otherwise; the table is symmetric. Internal to the physics
/// world, which keeps the fixtures' Box2D filters equal to it.
///
/// Box2D filters with 16 category bits: layers 0..14 have a bit each, layers 15..31 share the
/// last one. A solid fixture's mask holds the bits of every layer its own meets (the shared
/// bit when it meets any of 15..31), so the bits never keep apart layers that meet; the
/// world's contact filter settles the pairs on the shared bit with Meets.
class LayerCollisionTable {
 public:
  static constexpr int kSharedBit = 15;

  /// Whether layers `a` and `b` meet. A layer outside 0..31 meets everything.
  bool Meets(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return ((rows_[static_cast<size_t>(a)] >> b) & 1u) != 0;
  }
  /// Makes `a` and `b` meet or not (both ways); false when nothing changed.
  bool Set(int a, int b, bool meet);
  /// Makes `layer` meet exactly the layers of `mask` (each of those meets it back, the
  /// others stop meeting it); false when nothing changed.
  bool SetMask(int layer, LayerMask mask);
  /// The layers `layer` meets (every layer for one outside 0..31).
  LayerMask MaskOf(int layer) const {
    return layer >= 0 && layer < 32 ? LayerMask{rows_[static_cast<size_t>(layer)]} : LayerMask::All();
  }

  /// The Box2D category of a layer's fixtures.
  static uint16_t CategoryBits(int layer) {
    return static_cast<uint16_t>(1u << (layer >= 0 && layer < kSharedBit ? layer : kSharedBit));
  }
  /// The Box2D mask of a layer's solid fixtures: the categories of the layers it meets.
  uint16_t MaskBits(int layer) const;
  /// Whether a pair of these two layers is settled exactly by Box2D's bits.
  static bool ExactBits(int a, int b) { return a >= 0 && a < kSharedBit && b >= 0 && b < kSharedBit; }

 private:
  std::array<uint32_t, 32> rows_ = Everything();
  static constexpr std::array<uint32_t, 32> Everything() {
    std::array<uint32_t, 32> rows{};
    for (uint32_t& row : rows) row = 0xFFFFFFFFu;
    return rows;
  }
};

}  // namespace rt
