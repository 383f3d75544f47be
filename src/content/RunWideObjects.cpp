#include "content/RunWideObjects.h"

#include "content/Economy.h"
#include "content/GameContent.h"
#include "content/MenuCanvas.h"
#include "content/UiKit.h"
#include "game/ads/AdsManager.h"
#include "game/ads/MobileAdController.h"
#include "game/ads/VideoAdController.h"
#include "game/level/GameLevelSetup.h"
#include "game/ui/level/FPSDisplay.h"
#include "game/ui/level/GameMode.h"
#include "game/ui/level/SaveNotice.h"
#include "game/ui/menus/LargerTextToggle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {

// Above every screen of every scene, at the top left under the coins, where the sky or
// the menu's backdrop is and no control sits; it takes no touches, so nothing under it
// stops working while it shows.
constexpr int kNoticeSortingOrder = 900;

void MakeSaveNotice(rt::Runtime& runtime) {
  rt::GameObject& canvas = MenuCanvas::Make(runtime, "SaveNotice", kNoticeSortingOrder);
  rt::Image& plate = UiKit::Picture(canvas.transform(), "Notice", "", {0.0f, 1.0f}, {270.0f, -190.0f},
                                    {500.0f, 48.0f}, UiKit::kShade);
  UiKit::Label(plate.transform(), "Text", rt::TextKey{SaveNotice::kText}, 24, {0.5f, 0.5f}, {0.0f, 0.0f}, {484.0f, 44.0f},
               UiKit::kGold);
  plate.gameObject().SetActive(false);
  canvas.AddComponent<SaveNotice>().notice = plate.gameObject();
}

}  // namespace

void RunWideObjects::Ensure(rt::Runtime& runtime) {
  LargerTextToggle::Apply();
  if (!GameLevelSetup::Instance) GameContent::BuildLevelSetup();
  EnsureGameMode(runtime);
  if (!FPSDisplay::Instance) runtime.CreateObject("FPSDisplay").AddComponent<FPSDisplay>().showInfor = false;
  EnsureAds(runtime);
  EnsureSaveNotice(runtime);
}

void RunWideObjects::EnsureGameMode(rt::Runtime& runtime) {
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
}

void RunWideObjects::EnsureSaveNotice(rt::Runtime& runtime) {
  if (!SaveNotice::Instance) MakeSaveNotice(runtime);
}

void RunWideObjects::EnsureAds(rt::Runtime& runtime) {
  if (!AdsManager::Instance) {
    auto& ads = runtime.CreateObject("AdsManager").AddComponent<AdsManager>();
    const Economy& economy = Economy::Current();
    ads.getRewarded = economy.videoReward;
    // At most every so many level ends, and never over a result the player has not seen yet.
    ads.showAdGameOverCounter = economy.interstitialEvery;
    ads.interstitialAfterResult = true;
  }
  if (!VideoAdController::Instance) runtime.CreateObject("VideoAdController").AddComponent<VideoAdController>();
  if (!MobileAdController::Instance) runtime.CreateObject("MobileAdController").AddComponent<MobileAdController>();
}

}  // namespace content
