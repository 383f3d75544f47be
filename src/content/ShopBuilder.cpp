/*
 * Builds the main menu's shop screen: a framed panel with two tabs, a coin counter and a close
 * button, the upgrade cards, the free-coins page, a notice and a popup for missing coins. The
 * cards take their figures from Economy::Current() once, at build time. Each card gets a component
 * that holds its labels and answers the buy button, plus a price tint that asks for the current
 * price through a handle. Build adds the panels first, then the notice, then the popup, so that
 * each lies over the one before.
 */
#include "content/ShopBuilder.h"

#include <functional>
#include <string>
#include <tuple>

#include "content/AdOffersBuilder.h"
#include "content/ArcherTypes.h"
#include "content/Economy.h"
#include "content/UiKit.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "game/ui/menus/NotEnoughCoins.h"
#include "game/ui/menus/ShopCharacterUpgrade.h"
#include "game/ui/menus/ShopItemReward.h"
#include "game/ui/menus/ShopItemUpgrade.h"
#include "game/ui/menus/ShopManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/ShopMenuPopupUI.h"
#include "game/ui/menus/ShopNotice.h"
#include "game/ui/menus/ShopPriceTint.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Texts.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {

using rt::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr rt::Color kCard{0.16f, 0.23f, 0.33f, 0.95f};
constexpr rt::Color kStep{0.55f, 0.9f, 0.45f, 1.0f};
constexpr rt::Color kNoticePlate{0.78f, 0.25f, 0.25f, 0.95f};
constexpr Vector2 kArcherCard{300, 290};

// Returns the back's transform, so a card's parts become its children and their positions count
// from its centre.
rt::Transform& Card(rt::Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
  rt::Image& back = UiKit::Picture(parent, name, "ui_button", kCentre, position, size, kCard);
  back.raycastTarget = true;
  return back.gameObject().transform();
}

// A buy button: the coin icon and the price on a green face; the label stays when the face
// goes (the wall card's "MAX").
rt::Button& BuyButton(rt::Transform& card, Vector2 position, Vector2 size, rt::Text*& priceLabel) {
  // Coin and label keep clear of each other at any width: at 230 the coin spans -101 to -61 and
  // the label -60 to 100. Tint later finds the face on this same object and the coin by its name
  // "Coin", so neither can be moved or renamed without changing Tint.
  rt::RectTransform& rect = UiKit::Widget(card, "BuyButton", kCentre, position, size);
  auto& face = rect.gameObject().AddComponent<rt::Image>();
  face.sprite = "ui_button";
  face.color = UiKit::kGreen;
  auto& button = rect.gameObject().AddComponent<rt::Button>();
  button.targetGraphic = &face;
  UiKit::Picture(rect.transform(), "Coin", "icon_coin", kCentre, {-size.x * 0.5f + 34.0f, 3}, {40, 40});
  priceLabel = &UiKit::Label(rect.transform(), "Price", "", 32, kCentre, {20, 3}, {size.x - 70.0f, size.y - 8.0f},
                             rt::Color::white());
  return button;
}

// The price reads red on a dimmed face while the coins fall short of what `asked` says; with
// nothing left to buy every card shows the same plain "MAX".
void Tint(rt::Button& buy, rt::Text* price, std::function<int()> asked) {
  // Needs a button made by BuyButton. The function asked is stored, not called here, so what it
  // captures must still be usable long after the card is built; callers therefore capture handles
  // and answer 0 once the target is gone.
  auto& tint = buy.gameObject().AddComponent<ShopPriceTint>();
  tint.label = price;
  tint.face = buy.gameObject().GetComponent<rt::Image>();
  tint.button = &buy;
  if (rt::Transform* coin = buy.transform().Find("Coin")) tint.coin = &coin->gameObject();
  tint.price = std::move(asked);
}

void BuildWallCard(rt::Transform& panel, const Economy& economy) {
  rt::Transform& card = Card(panel, "WallCard", {-420, 110}, {380, 260});
  auto& wall = card.gameObject().AddComponent<ShopItemUpgrade>();
  wall.itemName = "shop.wall_name";
  wall.infor = "shop.wall_info";
  wall.maxUpgrade = economy.wallMaxUpgrade();
  wall.StrongPerUpgrade = economy.wallExtraPerUpgrade;
  wall.coinPrice = economy.wallPrice;
  UiKit::Picture(card, "Icon", "icon_wall", kCentre, {-136, 70}, {76, 76});
  wall.nameTxt = &UiKit::Label(card, "Name", "", 28, kCentre, {44, 92}, {290, 44}, UiKit::kGold);
  wall.inforTxt = &UiKit::Fit(UiKit::Label(card, "Info", "", 25, kCentre, {44, 52}, {288, 36}, UiKit::kCream), 24);
  wall.dotImageOn = "dot_on";
  wall.dotImageOff = "dot_off";
  // Dots start at -88 and step by 44, so five are centred and end at 88. Six stay inside the card;
  // a seventh, centred at 176 and 36 wide, would pass its edge at 190.
  for (int k = 0; k < wall.maxUpgrade; ++k)
    wall.upgradeDots.emplace_back(&UiKit::Picture(card, "Dot" + std::to_string(k + 1), "dot_off", kCentre,
                                                  {-88.0f + 44.0f * static_cast<float>(k), -10}, {36, 36}));
  rt::Text* price = nullptr;
  rt::Button& buy = BuyButton(card, {0, -82}, {230, 72}, price);
  wall.coinTxt = price;
  wall.upgradeButton = &buy;
  // Reads the wall's level afresh at each call: with maxUpgrade 5, level 4 asks coinPrice and
  // level 5 asks 0, which stands for nothing left to buy.
  Tint(buy, price, [card = rt::Handle<ShopItemUpgrade>(&wall)] {
    return card && GlobalValue::UpgradeStrongWall() < card->maxUpgrade ? card->coinPrice : 0;
  });
  UiKit::Bind(buy, wall, [](ShopItemUpgrade& w) { w.Upgrade(); });
}

void BuildPackCard(rt::Transform& panel, const Economy::Pack& pack, Vector2 position) {
  // Indexed by the item's number, as kItems is below, so both tables must follow the order of
  // ItemType, and a new item needs an entry in each.
  static const char* const kIcons[] = {"icon_arrow_double", "icon_arrow_poison", "icon_arrow_freeze"};
  rt::Transform& card = Card(panel, "Pack" + std::to_string(static_cast<int>(pack.item)), position, {262, 260});
  auto& reward = card.gameObject().AddComponent<ShopItemReward>();
  // The shipped packs and archers have their names in the language tables; others show
  // the name the economy file gives them.
  static const char* const kItems[] = {"DoubleArrow", "Posion", "Freeze"};
  const std::string key = std::string("shop.pack.") + kItems[static_cast<int>(pack.item)];
  reward.itemName = rt::Texts::Has(key) ? key : pack.name;
  reward.itemType = pack.item;
  reward.rewardedUnit = pack.amount;
  reward.coinPrice = pack.price;
  UiKit::Picture(card, "Icon", kIcons[static_cast<int>(pack.item)], kCentre, {-30, 74}, {84, 84});
  reward.rewardedAmountTxt = &UiKit::Label(card, "Amount", "", 34, kCentre, {70, 74}, {90, 50}, UiKit::kGold);
  reward.nameTxt = &UiKit::Label(card, "Name", "", 24, kCentre, {0, 16}, {250, 40}, UiKit::kGold);
  reward.currentAmountTxt = &UiKit::Label(card, "Owned", "", 24, kCentre, {0, -22}, {250, 36}, UiKit::kCream);
  rt::Text* price = nullptr;
  rt::Button& buy = BuyButton(card, {0, -84}, {210, 68}, price);
  reward.coinTxt = price;
  // A pack has no upgrade limit, so its price is asked for as long as the card exists.
  Tint(buy, price, [card = rt::Handle<ShopItemReward>(&reward)] { return card ? card->coinPrice : 0; });
  UiKit::Bind(buy, reward, [](ShopItemReward& r) { r.UseCoin(); });
}

// Across the card's top the type's name; under it the type's own archer (hood and emblem,
// as the player meets it on the wall) and its feature icon; then the figures, each with the
// next step's bonus flush right, in regular type so the longest still keeps to its line at
// phone size.
void BuildArcherCard(rt::Transform& panel, const Economy::ArcherType& type, Vector2 position) {
  rt::Transform& card = Card(panel, "Archer" + type.ID, position, {kArcherCard.x, kArcherCard.y});
  // The record sits on the card's own object. The shop component and the price tint both reach the
  // type through it, so it is added before them.
  UpgradedCharacterParameter& record = ArcherTypes::Add(card.gameObject(), type);
  auto& shop = card.gameObject().AddComponent<ShopCharacterUpgrade>();
  shop.characterID = &record;
  UiKit::Label(card, "Name", "", 24, kCentre, {0, 118}, {kArcherCard.x - 16.0f, 34}, UiKit::kGold)
      .SetKeyOrText(rt::Texts::Has("shop.archer." + type.ID) ? "shop.archer." + type.ID : type.name);
  UiKit::Picture(card, "Icon", ArcherTypes::Look(type) + "_idle", kCentre, {-104, 76}, {40, 52}).preserveAspect = true;
  // Member pointers let one loop make the feature icons and hand each to its field. The icons
  // share one spot, so they would overlap if more than one were active.
  for (auto [field, name, icon] : {std::tuple{&ShopCharacterUpgrade::doubleArrow, "Double", "icon_arrow_double"},
                                   std::tuple{&ShopCharacterUpgrade::poisonFX, "Poison", "icon_arrow_poison"},
                                   std::tuple{&ShopCharacterUpgrade::freezeFX, "Freeze", "icon_arrow_freeze"}})
    shop.*field = &UiKit::Picture(card, name, icon, kCentre, {-56, 76}, {36, 36}).gameObject();
  // A figure's box spans -142 to 80 and a bonus's 84 to 144, so the two on a line do not meet and
  // both stay within the card's half width of 150.
  const auto figure = [&card](const char* name, float y) -> rt::Text& {
    rt::Text& label = UiKit::Label(card, name, "", 24, kCentre, {-31, y}, {222, 34}, UiKit::kCream,
                                   rt::Text::Anchor::MiddleLeft);
    label.bold = false;
    return label;
  };
  const auto bonus = [&card](const char* name, float y) -> rt::Text& {
    rt::Text& label =
        UiKit::Label(card, name, "", 24, kCentre, {114, y}, {60, 34}, kStep, rt::Text::Anchor::MiddleRight);
    label.bold = false;
    return label;
  };
  shop.currentRangeDamage = &figure("Damage", 34);
  shop.upgradeRangeDamageStep = &bonus("DamageStep", 34);
  shop.currentCritical = &figure("Critical", 0);
  shop.upgradeCriticleStep = &bonus("CriticalStep", 0);
  rt::GameObject& dots = UiKit::Widget(card, "Dots", kCentre, {0, -48}, {260, 34}).gameObject();
  // Only the first dot is made here, placed for a centred row with a spacing of 38: five steps put
  // it at -76, one step at 0. A type without steps counts as one, which keeps the dot in the
  // middle.
  const float count = static_cast<float>(type.steps.empty() ? 1 : type.steps.size());
  shop.dotHoder = &dots;
  shop.dot = &UiKit::Picture(dots.transform(), "Dot", "dot_off", kCentre, {-(count - 1.0f) * 19.0f, 0}, {30, 30})
                  .gameObject();
  shop.dotImageOn = "dot_on";
  shop.dotImageOff = "dot_off";
  rt::Text* price = nullptr;
  rt::Button& buy = BuyButton(card, {0, -106}, {220, 66}, price);
  shop.price = price;
  Tint(buy, price, [type = rt::Handle<UpgradedCharacterParameter>(&record)] {
    if (!type) return 0;
    // The current step doubles as the index of the next purchase: with 5 steps, step 4 asks the
    // last price, and step 5, like a negative one, asks 0 instead of reading outside the list.
    // Inside this lambda type is the record's handle, not the economy's type.
    const int step = type->CurrentUpgrade();
    return step >= 0 && step < static_cast<int>(type->UpgradeSteps.size()) ? type->UpgradeSteps[step].price : 0;
  });
  UiKit::Bind(buy, shop, [](ShopCharacterUpgrade& s) { s.Upgrade(); });
}

rt::GameObject& BuildUpgrades(rt::Transform& root) {
  rt::GameObject& panel = UiKit::Fill(root, ShopBuilder::kUpgrades).gameObject();
  rt::Transform& at = panel.transform();
  const Economy& economy = Economy::Current();
  BuildWallCard(at, economy);
  // Three packs fit beside the wall card: 262 wide and 276 apart, they are centred at -82, 194 and
  // 470. Further packs in the economy get no card.
  for (size_t i = 0; i < economy.packs.size() && i < 3; ++i)
    BuildPackCard(at, economy.packs[i], {-82.0f + 276.0f * static_cast<float>(i), 110});
  // Four cards span 1218 of the frame's 1260, so a fifth would not fit and is left out.
  const size_t archers = std::min<size_t>(economy.archers.size(), 4);
  // The row is centred whatever its length: with cards 306 apart, four sit at -459, -153, 153 and
  // 459, and three at -306, 0 and 306.
  for (size_t i = 0; i < archers; ++i)
    BuildArcherCard(at, economy.archers[i],
                    {(static_cast<float>(i) - (static_cast<float>(archers) - 1.0f) * 0.5f) * (kArcherCard.x + 6.0f), -180});
  return panel;
}

rt::GameObject& BuildCoins(rt::Transform& root) {
  rt::GameObject& panel = UiKit::Fill(root, ShopBuilder::kCoins).gameObject();
  rt::Transform& at = panel.transform();
  UiKit::Picture(at, "Icon", "icon_video", kCentre, {0, 90}, {140, 140});
  UiKit::Label(at, "Title", rt::TextKey{"shop.free_coins"}, 48, kCentre, {0, -20}, {800, 70}, UiKit::kGold);
  UiKit::Label(at, "Body", rt::TextKey{"shop.free_coins_body"}, 30, kCentre, {0, -80}, {900, 50}, UiKit::kCream);
  AdOffersBuilder::VideoOffer(at, "VideoOffer", {0, -220}, 90);
  return panel;
}

// Over the cards, under the popup; it takes no touch.
void BuildNotice(rt::Transform& root) {
  rt::Image& plate = UiKit::Picture(root, "Notice", "ui_button", kCentre, {0, -24}, {560, 84}, kNoticePlate);
  // The component goes on the shop's root, not on the plate it controls, so it stays active when
  // the plate is switched off.
  auto& notice = root.gameObject().AddComponent<ShopNotice>();
  notice.notice = &plate.gameObject();
  notice.text = &UiKit::Label(plate.transform(), "Text", "", 36, kCentre, {0, 3}, {540, 64}, rt::Color::white());
}

void BuildNotEnoughCoins(rt::Transform& root) {
  rt::GameObject& popup = UiKit::Screen(root, "NotEnoughCoinsPopup", true);
  popup.AddComponent<ShopMenuPopupUI>();
  // As with the notice, the component sits on the root and holds the popup as its Panel, so
  // switching the popup off leaves the component running.
  auto& offer = root.gameObject().AddComponent<NotEnoughCoins>();
  offer.Panel = &popup;
  rt::Transform& at = popup.transform();
  UiKit::Frame(at, "Frame", {0, 0}, {760, 360});
  UiKit::Label(at, "Title", rt::TextKey{"shop.not_enough_title"}, 46, kCentre, {0, 110}, {700, 70}, UiKit::kGold);
  UiKit::Label(at, "Body", rt::TextKey{"shop.not_enough_body"}, 30, kCentre, {0, 30}, {700, 50}, UiKit::kCream);
  UiKit::Bind(UiKit::TextButton(at, "CloseButton", rt::TextKey{"shop.close"}, 36, UiKit::kRed, kCentre, {-170, -100}, {260, 92}), offer,
              [](NotEnoughCoins& n) { n.Close(); });
  // The offer's words keep inside the popup's right half.
  AdOffersBuilder::VideoOffer(at, "VideoOffer", {170, -100}, 64, 400);
}

}  // namespace

rt::GameObject& ShopBuilder::Build(rt::Transform& canvas, MainMenuHomeScene& home) {
  rt::GameObject& panel = UiKit::Screen(canvas, kPanel, true);
  rt::Transform& root = panel.transform();
  // The panels' picture has its header band drawn in: stretched to the shop's height it would
  // reach far below the tabs. A plain frame, and a band as tall as the tab row.
  rt::Image& frame = UiKit::Picture(root, "Frame", "ui_panel_plain", kCentre, {0, 0}, {1260, 710});
  frame.raycastTarget = true;
  UiKit::Picture(root, "HeaderBand", "ui_band", kCentre, {0, 294}, {1160, 88});
  auto& shop = panel.AddComponent<ShopManager>();

  // Inside the band, so the name drawn larger stays on it.
  UiKit::Fit(UiKit::Label(root, "Title", rt::TextKey{"shop.title"}, 56, kCentre, {-464, 296}, {220, 76}, UiKit::kGold));
  rt::Button& upgrades = UiKit::TextButton(root, "UpgradeTab", rt::TextKey{"shop.upgrades"}, 30, rt::Color::white(), kCentre,
                                           {-170, 300}, {240, 76});
  rt::Button& coins =
      UiKit::TextButton(root, "CoinTab", rt::TextKey{"shop.coins"}, 30, rt::Color::white(), kCentre, {90, 300}, {240, 76});
  // Relies on TextButton keeping its image on the button's own object. ShopManager gets both tab
  // faces and the pictures for an active and an inactive tab.
  shop.upgradeBut = upgrades.gameObject().GetComponent<rt::Image>();
  shop.buyCoinBut = coins.gameObject().GetComponent<rt::Image>();
  shop.buttonActiveImage = "tab_on";
  shop.buttonInActiveImage = "tab_off";

  UiKit::Picture(root, "CoinIcon", "icon_coin", kCentre, {300, 300}, {48, 48});
  // The label joins home's list of coin labels and replaces none, so building the shop twice for
  // one home would leave two entries.
  home.coinTxt.emplace_back(
      &UiKit::Label(root, "CoinText", "0", 36, kCentre, {400, 300}, {160, 56}, UiKit::kGold, rt::Text::Anchor::MiddleLeft));
  // Closing goes through the home scene, the same object that opens the shop, and does not switch
  // the panel off directly.
  UiKit::Bind(UiKit::IconButton(root, "CloseButton", "icon_close", UiKit::kRed, kCentre, {566, 300}, 96), home,
              [](MainMenuHomeScene& h) { h.OpenShop(false); });

  rt::GameObject& upgradePanel = BuildUpgrades(root);
  rt::GameObject& coinPanel = BuildCoins(root);
  shop.shopPanels = {&upgradePanel, &coinPanel};
  // The handle is resolved at each press, so the callback keeps no bare reference to the panel.
  UiKit::Bind(upgrades, shop, [panel = rt::Handle<rt::GameObject>(upgradePanel)](ShopManager& s) {
    s.SwichPanel(panel.Get());
  });
  UiKit::Bind(coins, shop, [panel = rt::Handle<rt::GameObject>(coinPanel)](ShopManager& s) { s.SwichPanel(panel.Get()); });
  BuildNotice(root);
  BuildNotEnoughCoins(root);
  return panel;
}

}  // namespace content
