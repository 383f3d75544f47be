/*
 * Edits a symmetric table of which layers meet and packs its rows into Box2D's 16 mask bits.
 */
#include "platform/physics/LayerCollisionTable.h"

namespace rt {

bool LayerCollisionTable::Set(int a, int b, bool meet) {
  // Stops a layer outside 0..31 before it can index `rows_`.
  if (a < 0 || a >= 32 || b < 0 || b >= 32 || Meets(a, b) == meet) return false;
  uint32_t& rowA = rows_[static_cast<size_t>(a)];
  uint32_t& rowB = rows_[static_cast<size_t>(b)];
  if (meet) {
    rowA |= 1u << b;
    rowB |= 1u << a;
  } else {
    rowA &= ~(1u << b);
    rowB &= ~(1u << a);
  }
  return true;
}

bool LayerCollisionTable::SetMask(int layer, LayerMask mask) {
  if (layer < 0 || layer >= 32) return false;
  bool changed = false;
  // Set comes before `|| changed` so that it runs for every layer.
  for (int other = 0; other < 32; ++other) changed = Set(layer, other, mask.Contains(other)) || changed;
  return changed;
}

uint16_t LayerCollisionTable::MaskBits(int layer) const {
  const uint32_t row = MaskOf(layer).value;
  uint16_t bits = static_cast<uint16_t>(row & ((1u << kSharedBit) - 1u));
  // A layer meeting just 3 and 20 gets 0x8008.
  if ((row >> kSharedBit) != 0) bits = static_cast<uint16_t>(bits | (1u << kSharedBit));
  return bits;
}

}  // namespace rt
