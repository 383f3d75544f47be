/*
 * Compares the saved coins with the asked price every frame and recolours the label and face only
 * when the answer changes.
 */
#include "game/ui/menus/ShopPriceTint.h"

#include "game/level/GlobalValue.h"

bool ShopPriceTint::Affordable() const {
  const int asked = price ? price() : 0;
  return asked <= 0 || GlobalValue::SavedCoins() >= asked;
}

void ShopPriceTint::Start() {
  if (label) labelColor_ = label->color;
  if (face) faceColor_ = face->color;
  started_ = true;
  // The looks just stored are the payable ones, so starting from true makes Apply act only if
  // coins are short.
  affordable_ = true;
  Apply(Affordable());
}

void ShopPriceTint::Update() {
  if (started_) Apply(Affordable());
}

void ShopPriceTint::Apply(bool affordable) {
  if (affordable == affordable_) return;
  affordable_ = affordable;
  if (label) label->color = affordable ? labelColor_ : kShortOfCoins;
  if (face)
    face->color = affordable ? faceColor_
                             : rt::Color{faceColor_.r * kDimmed, faceColor_.g * kDimmed, faceColor_.b * kDimmed,
                                         faceColor_.a};
}
