#pragma once

#include <vector>

#include "platform/render/TextureCache.h"
#include "platform/ui/Rect.h"

struct SDL_Renderer;

namespace rt {

struct DrawStats;
struct UiDrawEntry;

/// Draws the interface of the runtime's UiSystem: images (whole or filled), plain colour
/// rectangles, text labels with their alignment; in the order the interface lists them.
class UiPainter {
 public:
  /// One pass over the visible widgets, as UiSystem::VisibleWidgets listed them this frame,
  /// each call counted in `stats`.
  static void Paint(SDL_Renderer* renderer, TextureCache& textures, const std::vector<UiDrawEntry>& widgets,
                    DrawStats& stats);

  /// Where a text label's words land, as Paint draws them.
  struct TextPlacement {
    /// The font's pixel size after best fit.
    int pixelSize = 0;
    /// Where the words' picture is drawn, in screen pixels, origin bottom-left: the wrapped
    /// lines' whole block (as wide as the label for centred lines), which may stick out of
    /// the label's rectangle when they do not fit.
    Rect drawn{};
    /// The part of it the letters cover: one line's own width when the words fit on one.
    Rect words{};
    /// The words' picture (its texture and its pixels there).
    TextureCache::Region picture;
  };
  /// Places a text widget's words; false when nothing is drawn (no words, no font, a size
  /// below 4 pixels). Layout checks use it to see what the player sees.
  static bool PlaceText(TextureCache& textures, const UiDrawEntry& e, TextPlacement& out);

 private:
  static void PaintImage(SDL_Renderer* renderer, TextureCache& textures, const UiDrawEntry& e, DrawStats& stats);
  static void PaintText(SDL_Renderer* renderer, TextureCache& textures, const UiDrawEntry& e, DrawStats& stats);
};

}  // namespace rt
