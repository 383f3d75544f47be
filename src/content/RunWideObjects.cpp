#include "content/RunWideObjects.h"

#include "content/Economy.h"
#include "content/GameContent.h"
#include "game/ads/AdsManager.h"
#include "game/level/GameLevelSetup.h"
#include "game/ui/level/FPSDisplay.h"
#include "game/ui/level/GameMode.h"
#include "platform/core/Runtime.h"

namespace content {

void RunWideObjects::Ensure(rt::Runtime& runtime) {
  if (!GameLevelSetup::Instance) GameContent::BuildLevelSetup();
  if (!GameMode::Instance) {
    auto& mode = runtime.CreateObject("GameMode").AddComponent<GameMode>();
    // The shop's prices are the economy's; the frame-time overlay is a developer's tool,
    // off for players.
    const Economy& economy = Economy::Current();
    mode.upgradeFortressPrice = economy.wallPrice;
    if (const Economy::Pack* pack = economy.FindPack(ShopItemReward::ItemType::DoubleArrow))
      mode.doubleArrowPrice = pack->price;
    if (const Economy::Pack* pack = economy.FindPack(ShopItemReward::ItemType::Posion)) mode.poisonArrowPrice = pack->price;
    if (const Economy::Pack* pack = economy.FindPack(ShopItemReward::ItemType::Freeze)) mode.freezeArrowPrice = pack->price;
    mode.showInfor = false;
  }
  if (!FPSDisplay::Instance) runtime.CreateObject("FPSDisplay").AddComponent<FPSDisplay>().showInfor = false;
  if (!AdsManager::Instance) runtime.CreateObject("AdsManager").AddComponent<AdsManager>();
}

}  // namespace content
