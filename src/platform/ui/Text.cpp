/*
 * Links a label's words to a language key, remembering the words last produced so that text
 * written directly is noticed and kept.
 */
#include "platform/ui/Text.h"

#include <utility>

namespace rt {

void Text::SetKey(TextKey key) {
  key_ = std::move(key);
  keyed_ = text = Texts::Format(key_);
}

void Text::SetKeyOrText(const std::string& keyOrWords) {
  if (Texts::Has(keyOrWords)) {
    SetKey(keyOrWords);
  } else {
    ClearKey();
    text = keyOrWords;
  }
}

void Text::Relabel() {
  if (key_.key.empty()) return;
  // Someone wrote over the key's words, so the key is dropped.
  if (text != keyed_) {
    key_ = {};
    return;
  }
  keyed_ = text = Texts::Format(key_);
}

}  // namespace rt
