#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// Shows at a glance whether a shop price can be paid: while the saved coins fall short of
/// `price()`, the price label turns red and the buy button's face is dimmed; once they cover
/// it both take back the looks they were built with. A price of 0 or less means nothing is
/// left to buy ("MAX"): every card then looks the same, done and not pressable, with the label
/// in kMaxed on the card itself (no face, no coin, the button not interactable). Apart from
/// that last lock it only changes looks: what a press does is the card's own business.
class ShopPriceTint : public rt::Behaviour {
 public:
  rt::Handle<rt::Text> label;
  rt::Handle<rt::Image> face;
  /// The coin icon beside the price, hidden with the face once nothing is left to buy.
  rt::Handle<rt::GameObject> coin;
  rt::Handle<rt::Button> button;
  /// The price asked now; read every frame, since coins come and go (a video, another card).
  std::function<int()> price;

  static constexpr rt::Color kShortOfCoins{1.0f, 0.45f, 0.40f, 1.0f};
  static constexpr rt::Color kMaxed{1.0f, 0.80f, 0.20f, 1.0f};
  /// How much of its colour a face keeps while the price cannot be paid.
  static constexpr float kDimmed = 0.45f;

  /// Whether the saved coins cover the price asked now.
  bool Affordable() const;
  /// Whether nothing is left to buy.
  bool Maxed() const;

  void Start() override;
  void Update() override;

 private:
  void Apply(bool affordable, bool maxed);

  rt::Color labelColor_ = rt::Color::white();
  rt::Color faceColor_ = rt::Color::white();
  bool started_ = false;
  bool affordable_ = true;
  bool maxed_ = false;
};
