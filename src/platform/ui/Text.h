#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Texts.h"

namespace rt {

/// A text label of the interface, laid out inside its object's rectangle.
class Text : public Graphic {
 public:
  /// Where the text sits inside the rectangle.
  enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  /// The words drawn. A keyed label (SetKey) holds its key's words in the language of the
  /// moment; writing `text` directly shows those words as they are, in every language.
  std::string text;
  /// Size in canvas units (the renderer multiplies by the widget's pixels per unit).
  int fontSize = 14;
  Anchor alignment = Anchor::UpperLeft;
  bool bold = false;
  /// Name of the font; empty means the interface's default font.
  std::string font;
  /// Shrink or grow the size between minFontSize and maxFontSize so the text fits.
  bool bestFit = false;
  int minFontSize = 10;
  int maxFontSize = 40;

  /// Shows the words of `key` (Texts), with `args` in its places, now and again whenever the
  /// language changes.
  void SetKey(TextKey key);
  void SetKey(std::string key, std::vector<std::string> args = {}) { SetKey(TextKey{std::move(key), std::move(args)}); }
  /// SetKey when a language table has `keyOrWords`, otherwise shows it as written (names
  /// that come from the game's data, which may bring words of its own).
  void SetKeyOrText(const std::string& keyOrWords);
  /// Stops following a key: the words stay as they are until `text` is written.
  void ClearKey() { key_ = {}; }
  /// The key shown, or an empty key for a label whose words are written directly.
  const TextKey& key() const { return key_; }
  /// Reads the words of the key again (Texts::Use calls it for every label). A label
  /// without a key, or whose `text` was written directly since, keeps its words (and stops
  /// following the key).
  void Relabel();

 private:
  TextKey key_;
  // The words the key gave last, to tell them from words written over them since.
  std::string keyed_;
};

}  // namespace rt
