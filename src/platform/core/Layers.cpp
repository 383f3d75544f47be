/*
 * Translates between layer names and indexes through one table, built on first use and shared by
 * every caller.
 */
#include "platform/core/Layers.h"

namespace rt {

std::array<std::string, 32>& Layers::Table() {
  static std::array<std::string, 32> table = [] {
    std::array<std::string, 32> t{};
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}

void Layers::Define(int index, const std::string& name) {
  if (index < 0 || index >= 32) return;
  Table()[static_cast<size_t>(index)] = name;
}

int Layers::NameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  auto& t = Table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& Layers::LayerToName(int index) {
  // Returned by reference, so it has to outlive the call.
  static const std::string none;
  if (index < 0 || index >= 32) return none;
  return Table()[static_cast<size_t>(index)];
}

LayerMask Layers::GetMask(std::initializer_list<const char*> names) {
  uint32_t bits = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    // "Water" and "UI" set bits 4 and 5, giving 16 + 32 = 48.
    if (l >= 0) bits |= 1u << l;
  }
  return LayerMask{bits};
}

void Layers::Reset() {
  // Empties only the slots without a built-in name: 3 and 6 to 31.
  auto& t = Table();
  for (size_t i = 6; i < t.size(); ++i) t[i].clear();
  t[3].clear();
}

}  // namespace rt
