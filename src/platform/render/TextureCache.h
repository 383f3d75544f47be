#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "platform/core/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

/// Textures made from sprites (SVG rasterised at the size they are drawn) and from text
/// (DejaVu Sans), cached per name and size; the least recently used go first when the
/// cache is full.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The sprite rasterised at about this pixel size (rounded up to a step so small size
  /// changes reuse a texture); nullptr when the file cannot be read (one warning).
  SDL_Texture* Sprite(const std::string& name, int width, int height);
  /// The part of a texture Sprite gave that covers every one of its pixels fully (no pixel
  /// lets anything under it show): columns `left` to `right` and rows `top` to `bottom`
  /// (ends exclusive) of `width` x `height`. A picture rasterised at a size that does not fit
  /// its shape exactly has a soft first or last row or column. Empty (left == right) when a
  /// pixel inside those shows what lies under it.
  struct OpaqueArea {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
  };
  OpaqueArea Opaque(const SDL_Texture* texture) const {
    const auto found = opaque_.find(texture);
    return found == opaque_.end() ? OpaqueArea{} : found->second;
  }
  /// Lines of wrapped text: flush left, centred or flush right.
  enum class LineAlign { Left, Center, Right };
  /// White text (tint it with a colour mod), wrapped at wrapWidth pixels (0: only at line
  /// breaks) with its lines aligned; nullptr for empty text or without a font.
  SDL_Texture* Text(const std::string& text, int pixelSize, bool bold, int* width, int* height, int wrapWidth = 0,
                    LineAlign align = LineAlign::Left);
  /// Size of one line of text without drawing it.
  bool MeasureText(const std::string& text, int pixelSize, bool bold, int* width, int* height);
  /// Whether the font was found; the error names the path looked for.
  bool fontLoaded() const { return fontOk_; }
  static const char* FontPath();
  static const char* BoldFontPath();

 private:
  struct Entry {
    SDL_Texture* texture;
    int width;
    int height;
    std::list<std::string>::iterator age;
  };
  SDL_Texture* Find(const std::string& key, int* width, int* height);
  void Put(const std::string& key, SDL_Texture* texture, int width, int height);
  void* FontOf(int pixelSize, bool bold);
  /// Appends a number to the key being built.
  void AppendToKey(int value);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> ages_;
  std::unordered_map<int, void*> fonts_;
  std::unordered_map<std::string, bool> missing_;
  std::unordered_map<const SDL_Texture*, OpaqueArea> opaque_;
  bool fontOk_ = false;
  // The key of the texture asked for, built in place: a lookup of a texture drawn every
  // frame allocates nothing once this has grown to the longest key.
  std::string key_;
};

}  // namespace rt
