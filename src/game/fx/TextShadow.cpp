/*
 * Copies one label's look onto this object's own text, doing nothing when either is missing.
 */
#include "game/fx/TextShadow.h"

void TextShadow::OnEnable() { Copy(); }

void TextShadow::LateUpdate() { Copy(); }

void TextShadow::Copy() {
  auto* shadow = GetComponent<rt::Text>();
  if (!source || shadow == nullptr) return;
  shadow->text = source->text;
  shadow->fontSize = source->fontSize;
  shadow->alignment = source->alignment;
  shadow->bold = source->bold;
  // With the default colour, a label at alpha 0.5 gives 0.75 * 0.5 = 0.375.
  shadow->color = {color.r, color.g, color.b, color.a * source->color.a};
}
