/*
 * Drives the shop through pointer events, one small step per frame. Poll counts the frame, ends a
 * press begun on the frame before, and otherwise looks at the screen: it opens the shop, waits for
 * it to settle, checks that the last purchase lowered the coins, then presses the best offer
 * Cheapest finds. The frame counter times all the waits, and once the visit is marked done, no new
 * press starts.
 */
#include "autoplay/ShopPlayer.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "autoplay/ScreenView.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "game/ui/menus/ShopCharacterUpgrade.h"
#include "game/ui/menus/ShopItemUpgrade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace autoplay {

namespace {

// A figure as a label shows it: a whole number, or nothing ("MAX", an empty label).
std::optional<int> Figure(const rt::Text* label) {
  // The whole text must be one number that fits an int: "150" gives 150, while "1,500", "150
  // coins" or an overflowing figure gives nothing.
  if (label == nullptr || !label->gameObject().activeInHierarchy()) return std::nullopt;
  const std::string& text = label->text;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

const rt::Text* Label(const rt::GameObject& under, const char* name) {
  const rt::GameObject* object = under.FindChild(name);
  return object ? object->GetComponent<rt::Text>() : nullptr;
}

const rt::Button* ButtonOf(const rt::GameObject* object) {
  return object ? object->GetComponent<rt::Button>() : nullptr;
}

}  // namespace

ShopPlayer::ShopPlayer(std::vector<std::string> archers) : archers_(std::move(archers)) {}

bool ShopPlayer::Useful(const std::string& archerType) const {
  return archers_.empty() || std::find(archers_.begin(), archers_.end(), archerType) != archers_.end();
}

// Sends only the move and the down; the spot stays in held_ so that the next Poll sends the
// matching up there.
void ShopPlayer::Press(std::vector<rt::InputEvent>& out, rt::Vector2 spot, const std::string& what) {
  out.push_back({rt::InputEvent::Type::PointerMove, rt::Key::None, spot, kFinger});
  out.push_back({rt::InputEvent::Type::PointerDown, rt::Key::None, spot, kFinger});
  held_ = spot;
  presses_.push_back("frame " + std::to_string(frame_) + ": " + what);
}

std::optional<ShopPlayer::Offer> ShopPlayer::Cheapest(const ScreenView& view) const {
  std::optional<Offer> best;
  const auto consider = [&](const rt::Button* button, std::optional<int> price, std::string what) {
    // An equal price does not replace the best, so the first card considered wins a tie: of 150,
    // 100, 100 the second is kept.
    if (button == nullptr || !price || *price <= 0 || (best && best->price <= *price)) return;
    if (!view.PressSpot(*button)) return;
    best = Offer{button, *price, std::move(what)};
  };
  rt::Runtime& runtime = rt::Runtime::Current();
  for (const ShopItemUpgrade* wall : runtime.FindObjectsOfType<ShopItemUpgrade>())
    consider(wall->upgradeButton.Get(), Figure(wall->coinTxt.Get()), "wall");
  for (const ShopCharacterUpgrade* card : runtime.FindObjectsOfType<ShopCharacterUpgrade>()) {
    const UpgradedCharacterParameter* type = card->characterID.Get();
    if (type == nullptr || !Useful(type->ID)) continue;
    consider(ButtonOf(card->gameObject().FindChild("BuyButton")), Figure(card->price.Get()), type->ID + " step");
  }
  return best;
}

void ShopPlayer::Poll(std::vector<rt::InputEvent>& out) {
  ++frame_;
  // The release comes before the done and waiting checks, so a finger that went down is lifted on
  // the next Poll. Pressed on frame 9, it lifts on 10 and the next look is on 12.
  if (held_) {
    out.push_back({rt::InputEvent::Type::PointerUp, rt::Key::None, *held_, kFinger});
    held_.reset();
    nextLook_ = frame_ + kLookFrames;
    return;
  }
  if (done_ || frame_ < nextLook_) return;
  const MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get();
  if (home == nullptr) return;
  const ScreenView view(enemies_);
  const rt::GameObject* shop = home->ShopUI.Get();
  if (shop == nullptr || !shop->activeInHierarchy()) {
    // Shut while it was shopping: whatever closed it, the visit is over.
    if (reachedShop()) {
      done_ = true;
      return;
    }
    if (const rt::Button* open = ButtonOf(home->gameObject().FindChild("ShopButton")))
      if (const std::optional<rt::Vector2> spot = view.PressSpot(*open)) Press(out, *spot, "shop button");
    return;
  }
  // Set once, at the first sight of the open shop: seen on frame 12, its prices are first read on
  // 17.
  if (!reachedShop()) shopSeenAt_ = frame_;
  if (frame_ - shopSeenAt_ < kSettleFrames) return;

  const std::optional<int> coins = Figure(Label(*shop, "CoinText"));
  // The last buy press must have bought: coins that did not fall mean the press went
  // nowhere, and pressing on would never end.
  if (coinsAtBuy_) {
    if (!coins || *coins >= *coinsAtBuy_) {
      done_ = true;
      return;
    }
    ++bought_;
    coinsAtBuy_.reset();
  }
  const std::optional<Offer> offer = Cheapest(view);
  if (!coins || !offer || offer->price > *coins) {
    done_ = true;
    return;
  }
  coinsAtBuy_ = coins;
  // The spot can be dereferenced because Cheapest keeps only buttons for which this same view gave
  // one.
  Press(out, *view.PressSpot(*offer->button), "buy " + offer->what + " at " + std::to_string(offer->price));
}

}  // namespace autoplay
