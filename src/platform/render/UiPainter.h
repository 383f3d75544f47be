#pragma once

struct SDL_Renderer;

namespace rt {

class TextureCache;
struct UiDrawEntry;

/// Draws the interface of the runtime's UiSystem: images (whole or filled), plain colour
/// rectangles, text labels with their alignment; in the order the interface lists them.
class UiPainter {
 public:
  /// One pass over every visible widget.
  static void Paint(SDL_Renderer* renderer, TextureCache& textures);

 private:
  static void PaintImage(SDL_Renderer* renderer, TextureCache& textures, const UiDrawEntry& e);
  static void PaintText(SDL_Renderer* renderer, TextureCache& textures, const UiDrawEntry& e);
};

}  // namespace rt
