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
  bool fontOk_ = false;
  // The key of the texture asked for, built in place: a lookup of a texture drawn every
  // frame allocates nothing once this has grown to the longest key.
  std::string key_;
};

}  // namespace rt
