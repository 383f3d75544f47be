#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/core/Color.h"
#include "platform/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

/// Pictures made from sprites (SVG rasterised at the size they are drawn) and from text
/// (DejaVu Sans), cached per name and size; the least recently used go first when the
/// cache is full. Pictures up to TextureAtlas::kMostCellSide share the pages of an atlas, so
/// that a frame's many small sprites and labels are drawn from one or two textures; bigger
/// ones (backdrops) keep textures of their own. A picture is therefore a region of a texture:
/// draw it with its rectangle as the source.
class TextureCache {
 public:
  /// Whether small pictures share atlas pages (the default) or each keeps a texture of its own.
  enum class Packing { Atlas, OwnTextures };
  /// `atlasPageSize` 0 takes TextureAtlas's own; a test gives small pages to fill them.
  explicit TextureCache(SDL_Renderer* renderer, Packing packing = Packing::Atlas, int atlasPageSize = 0);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// A picture: the texture it lies in and its pixels there (x, y, width, height).
  struct Region {
    SDL_Texture* texture = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr; }
  };
  /// Whether a sprite may lie in an atlas page or must have a texture of its own (a draw
  /// that maps texture coordinates itself, such as a pie, reads the whole texture).
  enum class Place { Shared, Alone };

  /// Starts a drawn frame: pictures drawn in it are not given up to make room for others.
  void BeginFrame() { ++frame_; }

  /// The sprite rasterised at about this pixel size (rounded up to a step so small size
  /// changes reuse a picture); empty when the file cannot be read (one warning).
  Region Sprite(const std::string& name, int width, int height, Place place = Place::Shared);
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
  OpaqueArea Opaque(const Region& region) const {
    const auto found = opaque_.find({region.texture, region.x, region.y});
    return found == opaque_.end() ? OpaqueArea{} : found->second;
  }
  /// A white patch (512 x 256) in the sprites' pages: a plain rectangle drawn from it, tinted by
  /// the colour mods, is the rectangle a fill of that colour gives, pixel for pixel, and stays
  /// in the run of the sprites around it (a texture of its own when the atlas is full). Empty
  /// without an atlas and on a renderer that draws in software, unless asked for: there every
  /// copy is a draw of its own, so nothing is saved, and a tinted copy costs several times a
  /// fill. A plain rectangle is then a fill.
  Region Plain();
  void UsePlainPatch(bool use) { plainPatch_ = use; }
  /// Lines of wrapped text: flush left, centred or flush right.
  enum class LineAlign { Left, Center, Right };
  /// White text (tint it with a colour mod), wrapped at wrapWidth pixels (0: only at line
  /// breaks) with its lines aligned; empty for empty text or without a font. Text drawn
  /// `tinted` (a colour mod other than white) shares the sprites' pages: a software renderer
  /// blends a tinted picture alike whatever its pixel layout, but an untinted one by a way
  /// of its layout's own, so untinted text keeps the layout text comes in (pages of its own).
  Region Text(const std::string& text, int pixelSize, bool bold, int* width, int* height, int wrapWidth = 0,
              LineAlign align = LineAlign::Left, bool tinted = false);
  /// Size of one line of text without drawing it.
  bool MeasureText(const std::string& text, int pixelSize, bool bold, int* width, int* height);
  /// Whether the font was found; the error names the path looked for.
  bool fontLoaded() const { return fontOk_; }
  static const char* FontPath();
  static const char* BoldFontPath();

  /// The atlas's pages in use (0 without an atlas) and the bytes they hold.
  int atlasPages() const { return atlas_ ? atlas_->pages() : 0; }
  long long atlasBytes() const { return atlas_ ? atlas_->bytes() : 0; }

 private:
  struct Entry {
    Region region;
    bool inAtlas;
    int pageIndex;
    long long usedIn;  // the frame it was last drawn in
    std::list<std::string>::iterator age;
  };
  Region Find(const std::string& key);
  /// Makes the picture of `surface` (not freed here): an atlas cell where it takes one and
  /// `place` allows, else a texture of its own; kept under `key`.
  Region Put(const std::string& key, SDL_Surface& surface, Place place);
  void Drop(std::unordered_map<std::string, Entry>::iterator entry);
  /// Gives up the least recently drawn atlas pictures, oldest first, that were not drawn in
  /// the last `frames` frames, until the atlas takes `surface`; at most `most` of them.
  std::optional<TextureAtlas::Cell> MakeRoom(SDL_Surface& surface, long long frames, int most);
  void* FontOf(int pixelSize, bool bold);
  /// Appends a number to the key being built.
  void AppendToKey(int value);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> ages_;
  std::unordered_map<int, void*> fonts_;
  std::unordered_map<std::string, bool> missing_;
  std::map<std::tuple<const SDL_Texture*, int, int>, OpaqueArea> opaque_;
  std::unique_ptr<TextureAtlas> atlas_;
  long long frame_ = 0;
  bool plainPatch_ = false;
  bool fontOk_ = false;
  // The key of the texture asked for, built in place: a lookup of a texture drawn every
  // frame allocates nothing once this has grown to the longest key.
  std::string key_;
};

}  // namespace rt
