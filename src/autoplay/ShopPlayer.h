#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputSource.h"

namespace rt {
class Button;
}

namespace autoplay {

class ScreenView;

/// The built-in player's visit to the shop, between two levels of a campaign. On the home
/// menu it presses the shop's button; in the shop it reads the coins and the cards' prices
/// off the screen, as a person would, and presses the buy button of the cheapest useful
/// upgrade it can pay for, again and again, until the cheapest one costs more than it has.
/// Then it is done. Every purchase is a press on the card's own button, so it goes through
/// the shop's one purchase path (coins and upgrade in one transaction, a "purchase" trace
/// line each).
///
/// Useful: the wall, and the steps of the archer types it plays with (every type, or only
/// those it is limited to). Boost packs are stock, not upgrades, and are left alone. Of two
/// upgrades at one price the card further up and to the left (the wall, then the archers in
/// the shop's order) goes first.
class ShopPlayer : public rt::InputSource {
 public:
  static constexpr int kFinger = 1;
  /// Frames between a release and the next look: the cards refresh at the press.
  static constexpr int kLookFrames = 2;
  /// Frames the shop is left to show its cards after it opens, before the first look.
  static constexpr int kSettleFrames = 5;

  /// `archers`: the archer types whose steps it buys (their IDs); empty means every type.
  explicit ShopPlayer(std::vector<std::string> archers = {});

  void Poll(std::vector<rt::InputEvent>& out) override;

  /// Nothing useful is left that it can pay for, or the shop could not be used (a press that
  /// changed nothing, the shop closed under it): it presses nothing more.
  bool done() const { return done_; }
  /// Whether it saw the shop open.
  bool reachedShop() const { return shopSeenAt_ >= 0; }
  /// Purchases made: presses on buy buttons after which the coins shown fell.
  int bought() const { return bought_; }
  /// What it pressed, one line per press ("frame 9: buy Archer step at 150").
  const std::vector<std::string>& presses() const { return presses_; }

 private:
  struct Offer {
    const rt::Button* button = nullptr;
    int price = 0;
    std::string what;
  };

  std::optional<Offer> Cheapest(const ScreenView& view) const;
  bool Useful(const std::string& archerType) const;
  void Press(std::vector<rt::InputEvent>& out, rt::Vector2 spot, const std::string& what);

  std::vector<std::string> archers_;
  std::optional<rt::Vector2> held_;
  int frame_ = 0;
  int nextLook_ = 0;
  int shopSeenAt_ = -1;
  // The coins shown when the last buy button was pressed, to see that the press bought.
  std::optional<int> coinsAtBuy_;
  bool done_ = false;
  int bought_ = 0;
  std::vector<std::string> presses_;
  std::vector<rt::Vector3> enemies_;
};

}  // namespace autoplay
