#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SpriteLibrary.h"

namespace rt {

namespace {
constexpr size_t kMaxEntries = 600;
// The atlas's pages together: two pages of 2048 x 2048 pixels of 4 bytes (a level's sprites
// and labels at 2340x1080 fill about one), or more, smaller ones where textures are smaller.
constexpr long long kMostAtlasBytes = 32LL << 20;
// A picture not drawn for this many frames may give its room to a new one before a page is
// added; at most this many are given up for one new picture.
constexpr long long kStaleFrames = 120;
constexpr int kMostGivenUp = 64;
// The white patch: as big as the interface's plain rectangles (a panel), so most are copied
// without scaling.
constexpr int kPlainWidth = 512;
constexpr int kPlainHeight = 256;
constexpr int kSizeStep = 4;
// Rounds up to a multiple of 4 within 4..4096: 101 becomes (101 + 3) / 4 * 4 = 104, as do 102 to
// 104.
int RoundUp(int v) { return std::clamp((v + kSizeStep - 1) / kSizeStep * kSizeStep, kSizeStep, 4096); }
}  // namespace

const char* TextureCache::FontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* TextureCache::BoldFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

TextureCache::TextureCache(SDL_Renderer* renderer, Packing packing, int atlasPageSize) : renderer_(renderer) {
  if (renderer && packing == Packing::Atlas) {
    atlas_ = std::make_unique<TextureAtlas>(renderer, kMostAtlasBytes, atlasPageSize);
    SDL_RendererInfo info{};
    plainPatch_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Text: cannot start the font engine: ") + TTF_GetError());
    return;
  }
  if (!std::filesystem::exists(FontPath())) {
    Log::Error(std::string("Text: font not found at ") + FontPath() + " (install fonts-dejavu-core)");
    return;
  }
  fontOk_ = true;
}

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_)
    if (!e.inAtlas) SDL_DestroyTexture(e.region.texture);
  atlas_.reset();
  for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

TextureCache::Region TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return {};
  ages_.splice(ages_.begin(), ages_, it->second.age);
  it->second.usedIn = frame_;
  return it->second.region;
}

void TextureCache::Drop(std::unordered_map<std::string, Entry>::iterator entry) {
  Entry& e = entry->second;
  opaque_.erase({e.region.texture, e.region.x, e.region.y});
  if (e.inAtlas)
    atlas_->Remove({e.region.texture, e.pageIndex, e.region.x, e.region.y, e.region.width, e.region.height});
  else
    SDL_DestroyTexture(e.region.texture);
  ages_.erase(e.age);
  entries_.erase(entry);
}

std::optional<TextureAtlas::Cell> TextureCache::MakeRoom(SDL_Surface& surface, long long frames, int most) {
  // Chosen first, then given up one by one (the list changes as they go). Only a full atlas
  // comes here, not a frame that finds its pictures made.
  std::vector<std::string> chosen;
  for (auto age = ages_.rbegin(); age != ages_.rend() && static_cast<int>(chosen.size()) < most; ++age) {
    const auto entry = entries_.find(*age);
    if (entry == entries_.end()) continue;
    if (frame_ - entry->second.usedIn < frames) break;  // the rest were drawn later still
    if (entry->second.inAtlas) chosen.push_back(*age);
  }
  for (const std::string& key : chosen) {
    Drop(entries_.find(key));
    if (std::optional<TextureAtlas::Cell> cell = atlas_->Add(surface, false)) return cell;
  }
  return std::nullopt;
}

TextureCache::Region TextureCache::Put(const std::string& key, SDL_Surface& surface, Place place) {
  while (entries_.size() >= kMaxEntries && !ages_.empty()) {
    auto old = entries_.find(ages_.back());
    if (old != entries_.end()) Drop(old);
    else ages_.pop_back();
  }
  std::optional<TextureAtlas::Cell> cell;
  if (atlas_ && place == Place::Shared && atlas_->Takes(surface.w, surface.h)) {
    // Room from the pages there are, then from pictures not drawn for a while, then a new page,
    // then from any picture not drawn in this frame; else a texture of its own.
    cell = atlas_->Add(surface, false);
    if (!cell) cell = MakeRoom(surface, kStaleFrames, kMostGivenUp);
    if (!cell) cell = atlas_->Add(surface, true);
    if (!cell) cell = MakeRoom(surface, 1, kMostGivenUp);
  }
  Entry e{};
  if (cell) {
    e.region = {cell->page, cell->x, cell->y, cell->width, cell->height};
    e.inAtlas = true;
    e.pageIndex = cell->pageIndex;
  } else {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, &surface);
    if (!t) return {};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.region = {t, 0, 0, surface.w, surface.h};
  }
  e.usedIn = frame_;
  ages_.push_front(key);
  e.age = ages_.begin();
  entries_[key] = e;
  return e.region;
}

void TextureCache::AppendToKey(int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  key_.append(digits, end);
}

namespace {
// The part of a picture that is fully opaque, inside a soft first and last row and column at
// most (one look when its texture is made); empty when any pixel inside them is not.
TextureCache::OpaqueArea OpaqueAreaOf(SDL_Surface& surface) {
  TextureCache::OpaqueArea area;
  area.width = surface.w;
  area.height = surface.h;
  const SDL_PixelFormat& format = *surface.format;
  if (format.Amask == 0) {
    area.right = surface.w;
    area.bottom = surface.h;
    return area;
  }
  if (format.BytesPerPixel != 4 || surface.w < 3 || surface.h < 3) return area;
  if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return area;
  auto opaque = [&](int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    return (row[x] & format.Amask) == format.Amask;
  };
  auto rowOpaque = [&](int y) {
    for (int x = 1; x < surface.w - 1; ++x)
      if (!opaque(x, y)) return false;
    return true;
  };
  auto columnOpaque = [&](int x) {
    for (int y = 1; y < surface.h - 1; ++y)
      if (!opaque(x, y)) return false;
    return true;
  };
  const int top = rowOpaque(0) && opaque(0, 0) && opaque(surface.w - 1, 0) ? 0 : 1;
  const int bottom = rowOpaque(surface.h - 1) && opaque(0, surface.h - 1) && opaque(surface.w - 1, surface.h - 1)
                         ? surface.h
                         : surface.h - 1;
  const int left = columnOpaque(0) ? 0 : 1;
  const int right = columnOpaque(surface.w - 1) ? surface.w : surface.w - 1;
  bool whole = true;
  for (int y = 1; y < surface.h - 1 && whole; ++y) whole = rowOpaque(y);
  // The corners of a kept edge row or column were looked at with it.
  if (whole && left == 0) whole = opaque(0, 0) || top == 1;
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  if (whole) {
    area.left = left;
    area.right = right;
    area.top = top;
    area.bottom = bottom;
  }
  return area;
}
}  // namespace

TextureCache::Region TextureCache::Sprite(const std::string& name, int width, int height, Place place) {
  if (width <= 0 || height <= 0) return {};
  if (missing_.count(name)) return {};
  int w = RoundUp(width);
  int h = RoundUp(height);
  key_.assign(place == Place::Alone ? "S:" : "s:");
  key_ += name;
  key_ += ':';
  AppendToKey(w);
  key_ += 'x';
  AppendToKey(h);
  if (Region found = Find(key_)) return found;
  const std::string key = key_;
  const std::string path = SpriteLibrary::AssetPath(name);
  const std::optional<std::string> file = Assets::Read(path);
  // A big sprite (a backdrop) is read back from the disk cache rather than rasterised again.
  SDL_Surface* surface = file ? RasterCache::Load(*file, w, h) : nullptr;
  if (!surface && file) {
    SDL_RWops* rw = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (surface) RasterCache::Store(*file, w, h, *surface);
  }
  if (!surface) {
    Log::Warning("Sprite '" + name + "' could not be drawn from " + Assets::Describe(path) + ": " +
                 (file ? IMG_GetError() : "not found"));
    missing_[name] = true;
    return {};
  }
  const OpaqueArea opaque = OpaqueAreaOf(*surface);
  const Region made = Put(key, *surface, place);
  SDL_FreeSurface(surface);
  if (made && opaque.bottom > opaque.top && opaque.right > opaque.left) opaque_[{made.texture, made.x, made.y}] = opaque;
  return made;
}

TextureCache::Region TextureCache::Plain() {
  if (!atlas_ || !plainPatch_) return {};
  key_.assign("plain");
  if (Region found = Find(key_)) return found;
  // In the sprites' pixel layout, so it shares their pages.
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, kPlainWidth, kPlainHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!white) return {};
  SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  const std::string key = key_;
  const Region made = Put(key, *white, Place::Shared);
  SDL_FreeSurface(white);
  return made;
}

void* TextureCache::FontOf(int pixelSize, bool bold) {
  // Size and weight share one integer: 24 pixels gives 48 for regular and 49 for bold.
  int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? BoldFontPath() : FontPath(), pixelSize);
  if (!f && bold) f = TTF_OpenFont(FontPath(), pixelSize);
  if (!f) Log::Error(std::string("Text: cannot open font ") + FontPath() + ": " + TTF_GetError());
  // A null is stored as well, so a font that won't open logs one error per size and weight.
  fonts_[key] = f;
  return f;
}

bool TextureCache::MeasureText(const std::string& text, int pixelSize, bool bold, int* width, int* height) {
  if (!fontOk_ || text.empty()) return false;
  auto* font = static_cast<TTF_Font*>(FontOf(std::clamp(pixelSize, 4, 400), bold));
  return font && TTF_SizeUTF8(font, text.c_str(), width, height) == 0;
}

TextureCache::Region TextureCache::Text(const std::string& text, int pixelSize, bool bold, int* width, int* height,
                                        int wrapWidth, LineAlign align, bool tinted) {
  if (!fontOk_ || text.empty()) return {};
  pixelSize = std::clamp(pixelSize, 4, 400);
  wrapWidth = std::max(0, wrapWidth);
  tinted = tinted && atlas_;
  key_.assign(tinted ? (bold ? "B:" : "T:") : (bold ? "b:" : "t:"));
  AppendToKey(pixelSize);
  key_ += ':';
  AppendToKey(wrapWidth);
  key_ += ':';
  AppendToKey(static_cast<int>(align));
  key_ += ':';
  key_ += text;
  if (Region found = Find(key_)) {
    if (width) *width = found.width;
    if (height) *height = found.height;
    return found;
  }
  const std::string key = key_;
  auto* font = static_cast<TTF_Font*>(FontOf(pixelSize, bold));
  if (!font) return {};
  // Fonts are shared between texts: set the line alignment for this one each time.
  TTF_SetFontWrappedAlign(font, align == LineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  if (!surface) return {};
  if (tinted) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    surface = rgba;
    if (!surface) return {};
  }
  const Region made = Put(key, *surface, Place::Shared);
  SDL_FreeSurface(surface);
  if (!made) return {};
  if (width) *width = made.width;
  if (height) *height = made.height;
  return made;
}

}  // namespace rt
