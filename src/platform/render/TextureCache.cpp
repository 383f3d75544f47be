#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SpriteLibrary.h"

namespace rt {

namespace {
constexpr size_t kMaxEntries = 600;
constexpr int kSizeStep = 4;
int RoundUp(int v) { return std::clamp((v + kSizeStep - 1) / kSizeStep * kSizeStep, kSizeStep, 4096); }
}  // namespace

const char* TextureCache::FontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* TextureCache::BoldFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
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
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

SDL_Texture* TextureCache::Find(const std::string& key, int* width, int* height) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  ages_.splice(ages_.begin(), ages_, it->second.age);
  if (width) *width = it->second.width;
  if (height) *height = it->second.height;
  return it->second.texture;
}

void TextureCache::Put(const std::string& key, SDL_Texture* texture, int width, int height) {
  while (entries_.size() >= kMaxEntries && !ages_.empty()) {
    auto old = entries_.find(ages_.back());
    if (old != entries_.end()) {
      opaque_.erase(old->second.texture);
      SDL_DestroyTexture(old->second.texture);
      entries_.erase(old);
    }
    ages_.pop_back();
  }
  ages_.push_front(key);
  entries_[key] = {texture, width, height, ages_.begin()};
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

SDL_Texture* TextureCache::Sprite(const std::string& name, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  if (missing_.count(name)) return nullptr;
  int w = RoundUp(width);
  int h = RoundUp(height);
  key_.assign("s:");
  key_ += name;
  key_ += ':';
  AppendToKey(w);
  key_ += 'x';
  AppendToKey(h);
  if (SDL_Texture* t = Find(key_, nullptr, nullptr)) return t;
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
    return nullptr;
  }
  const OpaqueArea opaque = OpaqueAreaOf(*surface);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  Put(key, t, w, h);
  if (opaque.bottom > opaque.top && opaque.right > opaque.left) opaque_[t] = opaque;
  return t;
}

void* TextureCache::FontOf(int pixelSize, bool bold) {
  int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? BoldFontPath() : FontPath(), pixelSize);
  if (!f && bold) f = TTF_OpenFont(FontPath(), pixelSize);
  if (!f) Log::Error(std::string("Text: cannot open font ") + FontPath() + ": " + TTF_GetError());
  fonts_[key] = f;
  return f;
}

bool TextureCache::MeasureText(const std::string& text, int pixelSize, bool bold, int* width, int* height) {
  if (!fontOk_ || text.empty()) return false;
  auto* font = static_cast<TTF_Font*>(FontOf(std::clamp(pixelSize, 4, 400), bold));
  return font && TTF_SizeUTF8(font, text.c_str(), width, height) == 0;
}

SDL_Texture* TextureCache::Text(const std::string& text, int pixelSize, bool bold, int* width, int* height,
                                int wrapWidth, LineAlign align) {
  if (!fontOk_ || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  wrapWidth = std::max(0, wrapWidth);
  key_.assign(bold ? "b:" : "t:");
  AppendToKey(pixelSize);
  key_ += ':';
  AppendToKey(wrapWidth);
  key_ += ':';
  AppendToKey(static_cast<int>(align));
  key_ += ':';
  key_ += text;
  if (SDL_Texture* t = Find(key_, width, height)) return t;
  const std::string key = key_;
  auto* font = static_cast<TTF_Font*>(FontOf(pixelSize, bold));
  if (!font) return nullptr;
  // Fonts are shared between texts: set the line alignment for this one each time.
  TTF_SetFontWrappedAlign(font, align == LineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w;
  int h = surface->h;
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  Put(key, t, w, h);
  if (width) *width = w;
  if (height) *height = h;
  return t;
}

}  // namespace rt
