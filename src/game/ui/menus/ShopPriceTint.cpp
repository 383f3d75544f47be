/*
 * Compares the price with the saved coins on each Update and repaints the card only when the
 * outcome changes.
 */
#include "game/ui/menus/ShopPriceTint.h"

#include "game/level/GlobalValue.h"
#include "platform/core/GameObject.h"

bool ShopPriceTint::Affordable() const {
  const int asked = price ? price() : 0;
  return asked <= 0 || GlobalValue::SavedCoins() >= asked;
}

bool ShopPriceTint::Maxed() const { return price && price() <= 0; }

void ShopPriceTint::Start() {
  // The built colours are saved before the first Apply, which may overwrite them; Apply later
  // restores them from here.
  if (label) labelColor_ = label->color;
  if (face) faceColor_ = face->color;
  started_ = true;
  // These flags describe the untouched card, so the first Apply paints only if the price is out of
  // reach or nothing is left to buy.
  affordable_ = true;
  maxed_ = false;
  Apply(Affordable(), Maxed());
}

void ShopPriceTint::Update() {
  if (started_) Apply(Affordable(), Maxed());
}

void ShopPriceTint::Apply(bool affordable, bool maxed) {
  if (affordable == affordable_ && maxed == maxed_) return;
  affordable_ = affordable;
  maxed_ = maxed;
  if (label) label->color = maxed ? kMaxed : affordable ? labelColor_ : kShortOfCoins;
  if (face) {
    face->color = affordable ? faceColor_
                             : rt::Color{faceColor_.r * kDimmed, faceColor_.g * kDimmed, faceColor_.b * kDimmed,
                                         faceColor_.a};
    face->SetEnabled(!maxed);
  }
  if (coin) coin->SetActive(!maxed);
  if (button && maxed) button->interactable = false;
}
