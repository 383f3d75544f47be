#include "platform/render/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawStats.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawEntry.h"
#include "platform/ui/UiSystem.h"

namespace rt {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Interface rectangles have their origin at the bottom-left; SDL's at the top-left.
SDL_FRect ToSdl(const Rect& r) {
  // The top edge is measured down from the screen's top: with a height of 720, y 20 and height 50
  // give 720 - 20 - 50 = 650.
  return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
}
}  // namespace

void UiPainter::Paint(SDL_Renderer* renderer, TextureCache& textures, const std::vector<UiDrawEntry>& widgets,
                      DrawStats& stats) {
  for (const UiDrawEntry& e : widgets) {
    if (e.color.a <= 0.0f) continue;
    if (e.image) PaintImage(renderer, textures, e, stats);
    else if (e.text) PaintText(renderer, textures, e, stats);
  }
}

void UiPainter::PaintImage(SDL_Renderer* renderer, TextureCache& textures, const UiDrawEntry& e, DrawStats& stats) {
  const Image& img = *e.image;
  Rect r = e.screenRect;
  if (r.width < 0.5f || r.height < 0.5f) return;
  float fill = img.type == Image::Type::Filled ? img.fillAmount() : 1.0f;
  if (fill <= 0.0f) return;
  // A pie maps the texture's own coordinates over its triangles: its picture keeps a texture
  // of its own, so those coordinates (0 to 1) are the picture's.
  const bool pie = img.type == Image::Type::Filled && img.fillMethod == Image::FillMethod::Radial360 && fill < 1.0f;
  TextureCache::Region picture;
  if (!img.sprite.empty()) {
    if (img.preserveAspect) {
      if (SpriteRef s = SpriteLibrary::Get(img.sprite)) {
        float aspect = s->pixelSize.x / s->pixelSize.y;
        float w = std::min(r.width, r.height * aspect);
        float h = w / aspect;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
      }
    }
    picture = textures.Sprite(img.sprite, static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height)),
                              pie ? TextureCache::Place::Alone : TextureCache::Place::Shared);
  }
  SDL_Texture* tex = picture.texture;

  SDL_FRect dst = ToSdl(r);
  if (pie) {
    // A pie from the top going clockwise: a fan of triangles over the picture.
    thread_local std::vector<SDL_Vertex> verts;
    verts.clear();
    SDL_Color col{Channel(e.color.r), Channel(e.color.g), Channel(e.color.b), Channel(e.color.a)};
    SDL_FPoint c{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
    int segments = std::max(2, static_cast<int>(std::ceil(48 * fill)));
    float startAngle = -1.5707963f;  // up, in SDL's y-down space
    float sweep = fill * 6.2831853f * (img.fillClockwise ? 1.0f : -1.0f);
    auto point = [&](float a) {
      // Project the direction onto the rectangle's bounding ellipse-free square edge.
      float dx = std::cos(a);
      float dy = std::sin(a);
      float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
      SDL_FPoint p{c.x + dx * k * dst.w * 0.5f, c.y + dy * k * dst.h * 0.5f};
      SDL_FPoint uv{(p.x - dst.x) / dst.w, (p.y - dst.y) / dst.h};
      return SDL_Vertex{p, col, uv};
    };
    for (int i = 0; i < segments; ++i) {
      float a0 = startAngle + sweep * static_cast<float>(i) / static_cast<float>(segments);
      float a1 = startAngle + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
      verts.push_back(SDL_Vertex{c, col, SDL_FPoint{0.5f, 0.5f}});
      verts.push_back(point(a0));
      verts.push_back(point(a1));
    }
    SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    stats.Count(tex, dst.x, dst.y, dst.w, dst.h, fill);
    return;
  }

  SDL_Rect src{picture.x, picture.y, picture.width, picture.height};
  if (img.type == Image::Type::Filled && fill < 1.0f) {
    const int tw = picture.width;
    const int th = picture.height;
    if (img.fillMethod == Image::FillMethod::Horizontal) {
      float w = dst.w * fill;
      if (img.fillOrigin == 1) dst.x += dst.w - w;
      dst.w = w;
      src = {picture.x + (img.fillOrigin == 1 ? static_cast<int>(tw * (1 - fill)) : 0), picture.y,
             std::max(1, static_cast<int>(tw * fill)), th};
    } else {
      float h = dst.h * fill;
      if (img.fillOrigin != 1) dst.y += dst.h - h;  // grows from the bottom
      dst.h = h;
      src = {picture.x, picture.y + (img.fillOrigin == 1 ? 0 : static_cast<int>(th * (1 - fill))), tw,
             std::max(1, static_cast<int>(th * fill))};
    }
  }
  if (!tex) {
    // A plain rectangle: the atlas's white patch tinted, which fills as the fill does.
    if (const TextureCache::Region plain = textures.Plain()) {
      // As much of the patch as the rectangle covers (a renderer that copies in software takes
      // whole pixels of both, as it does for a fill): a copy without scaling, as quick as a fill.
      const SDL_Rect patch{plain.x, plain.y, std::clamp(static_cast<int>(dst.w), 1, plain.width),
                           std::clamp(static_cast<int>(dst.h), 1, plain.height)};
      SDL_SetTextureColorMod(plain.texture, Channel(e.color.r), Channel(e.color.g), Channel(e.color.b));
      SDL_SetTextureAlphaMod(plain.texture, Channel(e.color.a));
      SDL_RenderCopyF(renderer, plain.texture, &patch, &dst);
      stats.Count(plain.texture, dst.x, dst.y, dst.w, dst.h);
      return;
    }
    SDL_SetRenderDrawColor(renderer, Channel(e.color.r), Channel(e.color.g), Channel(e.color.b), Channel(e.color.a));
    SDL_RenderFillRectF(renderer, &dst);
    stats.Count(nullptr, dst.x, dst.y, dst.w, dst.h);
    return;
  }
  SDL_SetTextureColorMod(tex, Channel(e.color.r), Channel(e.color.g), Channel(e.color.b));
  SDL_SetTextureAlphaMod(tex, Channel(e.color.a));
  SDL_RenderCopyF(renderer, tex, &src, &dst);
  stats.Count(tex, dst.x, dst.y, dst.w, dst.h);
}

namespace {
// Whether every word of `text` at `px` fits on a line `width` pixels wide: the wrapping breaks a
// word that does not in two, which a label drawn larger must not do.
bool WordsFit(TextureCache& textures, const std::string& text, int px, bool bold, float width) {
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    int w = 0;
    int h = 0;
    if (end > start && textures.MeasureText(text.substr(start, end - start), px, bold, &w, &h) &&
        static_cast<float>(w) > width + 1.0f)
      return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

bool UiPainter::PlaceText(TextureCache& textures, const UiDrawEntry& e, TextPlacement& out) {
  const Text& t = *e.text;
  if (t.text.empty()) return false;
  const float unit = e.pixelsPerUnit * e.textScale;
  int px = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * unit));
  int wrap = static_cast<int>(e.screenRect.width);
  if (t.bestFit) {
    int maxPx = static_cast<int>(std::lround(static_cast<float>(t.maxFontSize) * unit));
    // Larger text raises the top of the range only: a label that needs its smallest size still gets it.
    int minPx =
        std::max(4, static_cast<int>(std::lround(static_cast<float>(t.minFontSize) * e.pixelsPerUnit)));
    px = maxPx;
    int w = 0;
    int h = 0;
    while (px > minPx && textures.MeasureText(t.text, px, t.bold, &w, &h) &&
           (static_cast<float>(w) > e.screenRect.width || static_cast<float>(h) > e.screenRect.height))
      px -= std::max(1, px / 12);
  }
  if (px < 4) return false;
  int w = 0;
  int h = 0;
  int col = static_cast<int>(t.alignment) % 3;
  auto lineAlign = col == 0 ? TextureCache::LineAlign::Left
                   : col == 1 ? TextureCache::LineAlign::Center
                              : TextureCache::LineAlign::Right;
  const bool tinted = Channel(e.color.r) != 255 || Channel(e.color.g) != 255 || Channel(e.color.b) != 255;
  TextureCache::Region picture = textures.Text(t.text, px, t.bold, &w, &h, wrap > px ? wrap : 0, lineAlign, tinted);
  if (!picture) return false;
  // Larger text grows a label as far as its box allows, down to its own size at the least: the
  // words never leave a box they fit at their own size (the best-fit ones fit by themselves).
  if (!t.bestFit && e.textScale > 1.0f) {
    const int own = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * e.pixelsPerUnit));
    while (px > own && (static_cast<float>(w) > e.screenRect.width + 1.0f ||
                        static_cast<float>(h) > e.screenRect.height + 1.0f ||
                        !WordsFit(textures, t.text, px, t.bold, e.screenRect.width))) {
      px = std::max(own, px - std::max(1, px / 16));
      const TextureCache::Region smaller =
          textures.Text(t.text, px, t.bold, &w, &h, wrap > px ? wrap : 0, lineAlign, tinted);
      if (!smaller) return false;
      picture = smaller;
    }
  }
  const Rect& box = e.screenRect;
  const auto fw = static_cast<float>(w);
  const auto fh = static_cast<float>(h);
  int row = static_cast<int>(t.alignment) / 3;
  float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - fw) * 0.5f : box.x + box.width - fw;
  // Rows count from the top; the rectangle's origin is its bottom.
  float y = row == 0 ? box.y + box.height - fh : row == 1 ? box.y + (box.height - fh) * 0.5f : box.y;
  out.pixelSize = px;
  out.drawn = {x, y, fw, fh};
  out.words = out.drawn;
  int lineW = 0;
  int lineH = 0;
  if (t.text.find('\n') == std::string::npos && textures.MeasureText(t.text, px, t.bold, &lineW, &lineH) &&
      static_cast<float>(lineW) < fw) {
    // One line in a picture made as wide as the label: the letters sit where the alignment
    // puts them inside it.
    const auto lw = static_cast<float>(lineW);
    out.words.x = col == 0 ? x : col == 1 ? x + (fw - lw) * 0.5f : x + fw - lw;
    out.words.width = lw;
  }
  out.picture = picture;
  return true;
}

void UiPainter::PaintText(SDL_Renderer* renderer, TextureCache& textures, const UiDrawEntry& e, DrawStats& stats) {
  TextPlacement place;
  if (!PlaceText(textures, e, place)) return;
  SDL_FRect at = ToSdl(place.drawn);
  SDL_FRect dst{std::round(at.x), std::round(at.y), at.w, at.h};
  SDL_Texture* tex = place.picture.texture;
  const SDL_Rect src{place.picture.x, place.picture.y, place.picture.width, place.picture.height};
  SDL_SetTextureColorMod(tex, Channel(e.color.r), Channel(e.color.g), Channel(e.color.b));
  SDL_SetTextureAlphaMod(tex, Channel(e.color.a));
  SDL_RenderCopyF(renderer, tex, &src, &dst);
  stats.Count(tex, dst.x, dst.y, dst.w, dst.h);
}

}  // namespace rt
