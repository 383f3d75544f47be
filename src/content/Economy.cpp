/*
 * Keeps one economy per runtime, put there by SetCurrent or loaded from the asset at first use,
 * and searches its lists in file order.
 */
#include "content/Economy.h"

#include <optional>

#include "content/EconomyFile.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {
// The run's economy, read once per runtime.
struct CurrentEconomy {
  std::optional<Economy> economy;
};
std::optional<Economy>& current() { return rt::Runtime::Current().RunWide<CurrentEconomy>().economy; }
}  // namespace

const Economy::ArcherType* Economy::FindArcher(const std::string& id) const {
  for (const ArcherType& type : archers)
    if (type.ID == id) return &type;
  return nullptr;
}

const Economy::Pack* Economy::FindPack(ShopItemReward::ItemType item) const {
  for (const Pack& pack : packs)
    if (pack.item == item) return &pack;
  return nullptr;
}

const Economy& Economy::Current() {
  if (!current()) {
    EconomyFile file = EconomyFile::LoadAsset();
    if (!file.ok()) rt::Log::Error(file.error());
    // The empty fallback is stored too, so a bad file is read and logged once, not at every call.
    current() = file.ok() ? file.economy() : Economy{};
  }
  return *current();
}

// Replaces the lists, so pointers from FindArcher or FindPack into the earlier economy must not be
// kept.
void Economy::SetCurrent(Economy economy) { current() = std::move(economy); }

}  // namespace content
