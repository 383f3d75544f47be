#pragma once

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

namespace rt {

class Canvas;
class Graphic;
class Image;
class Text;

/// One widget to draw, as UiSystem::VisibleWidgets lists it. The pointers stay valid until
/// the interface changes (a widget is destroyed or re-parented); read them in the same frame.
struct UiDrawEntry {
  const Graphic* graphic = nullptr;
  /// The graphic as an image (sprite, fill), or nullptr.
  const Image* image = nullptr;
  /// The graphic as a text label (words, font size, alignment), or nullptr.
  const Text* text = nullptr;
  /// The root canvas it is drawn in.
  const Canvas* canvas = nullptr;
  /// Where to draw, in screen pixels, origin bottom-left.
  Rect screenRect{};
  /// The colour to draw with: the graphic's colour times the tint of the button or slider
  /// that targets it, with the alpha of the canvas groups above multiplied in.
  Color color{};
  /// Screen pixels per canvas unit at this widget, vertically (canvas scale times the local
  /// scales): a text's pixel size is its fontSize times this.
  float pixelsPerUnit = 1.0f;
  /// A text's sizes (its fontSize and best-fit range) are drawn this many times larger.
  float textScale = 1.0f;
};

}  // namespace rt
