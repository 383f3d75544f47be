#pragma once

#include <string>

#include "platform/ui/Graphic.h"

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
};

}  // namespace rt
