/*
 * Holds the run's one economy and looks up entries in it. SetCurrent replaces it, and Current
 * fills it from the asset if nothing has yet.
 */
#include "content/Economy.h"

#include <optional>

#include "content/EconomyFile.h"
#include "platform/core/Log.h"

namespace content {

namespace {
std::optional<Economy>& current() {
  static std::optional<Economy> economy;
  return economy;
}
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
    // Stored even after a failed read, so later calls neither read the file nor log the error
    // again.
    current() = file.ok() ? file.economy() : Economy{};
  }
  return *current();
}

void Economy::SetCurrent(Economy economy) { current() = std::move(economy); }

}  // namespace content
