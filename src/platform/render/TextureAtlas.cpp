/*
 * Packs small pictures into shared SDL textures, the pages, each holding one pixel format. Add
 * tries the pages of the picture's format in order, opens another if none has room and the byte
 * budget allows, and uploads the pixels with a border around them. The Cell it returns gives the
 * page and the picture's rectangle without the border; Remove widens that rectangle again to free
 * the place in the page's packer. Pages are only appended until the destructor, so a Cell's page
 * index stays valid.
 */
#include "platform/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace rt {

namespace {
// Pixels added on each side of a picture, so that filtered sampling at its edge reads a copy of
// that edge and not the neighbouring cell.
constexpr int kBorder = 1;
}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, long long mostBytes, int pageSize)
    : renderer_(renderer), pageSize_(pageSize > 0 ? pageSize : kPageSize), mostBytes_(mostBytes) {
  SDL_RendererInfo info{};
  // A renderer that names no limit (the software one) takes any size.
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
    if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
  }
  // One full page at least, whatever the budget.
  mostBytes_ = std::max(mostBytes, 4LL * pageSize_ * pageSize_);
}

TextureAtlas::~TextureAtlas() {
  for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

bool TextureAtlas::Takes(int width, int height) const {
  const int most = std::min(kMostCellSide, pageSize_ - 2 * kBorder);
  return width > 0 && height > 0 && width <= most && height <= most;
}

std::optional<TextureAtlas::Cell> TextureAtlas::Add(SDL_Surface& picture, bool mayOpenPage) {
  if (!renderer_ || !Takes(picture.w, picture.h)) return std::nullopt;
  const int w = picture.w + 2 * kBorder;
  const int h = picture.h + 2 * kBorder;
  // Sprites come as RGBA, text as ARGB; anything else is kept as ARGB.
  const Uint32 format = picture.format->format == SDL_PIXELFORMAT_RGBA32 ? static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)
                                                                         : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  // Runs one step past the last page: that step opens a page, which pages_[i] then names.
  for (size_t i = 0; i <= pages_.size(); ++i) {
    if (i < pages_.size() && pages_[i].format != format) continue;
    if (i == pages_.size()) {
      // White labels are few and small beside the sprites: their pages are a quarter of the size.
      const int side = format == SDL_PIXELFORMAT_RGBA32 ? pageSize_ : std::max(kMostCellSide + 2 * kBorder, pageSize_ / 2);
      // With the border counted in `side`, the largest picture Takes accepts still fits an empty
      // page.
      const int most = std::min(side, pageSize_);
      const long long pageBytes = 4LL * most * most;
      if (!mayOpenPage || bytes_ + pageBytes > mostBytes_) return std::nullopt;
      SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, most, most);
      if (!texture) {
        // Pictures then keep textures of their own, as they did before atlases.
        Log::Warning(std::string("Atlas: no page of ") + std::to_string(most) + " px could be made: " +
                     SDL_GetError());
        // With the budget cut to what is in use, later calls stop at the check above instead of
        // failing and warning again; open pages still take pictures.
        mostBytes_ = bytes_;
        return std::nullopt;
      }
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      pages_.push_back(Page{texture, format, AtlasPacker(most, most)});
      bytes_ += pageBytes;
    }
    Page& page = pages_[i];
    std::optional<AtlasPacker::Place> place = page.packer.Add(w, h);
    if (!place) continue;
    if (!Upload(page, *place, picture)) {
      page.packer.Remove(*place);
      return std::nullopt;
    }
    // A 30x20 picture placed at (0, 0) takes 32x22 there, and its cell is 30x20 at (1, 1).
    return Cell{page.texture, static_cast<int>(i), place->x + kBorder, place->y + kBorder, picture.w, picture.h};
  }
  return std::nullopt;
}

void TextureAtlas::Remove(const Cell& cell) {
  if (cell.pageIndex < 0 || cell.pageIndex >= pages()) return;
  pages_[static_cast<size_t>(cell.pageIndex)].packer.Remove(
      {cell.x - kBorder, cell.y - kBorder, cell.width + 2 * kBorder, cell.height + 2 * kBorder});
}

bool TextureAtlas::Upload(const Page& page, const AtlasPacker::Place& place, SDL_Surface& picture) {
  // The copy has the page's 32-bit format, so the loop can move whole pixels as Uint32.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(&picture, page.format, 0);
  if (!argb) return false;
  const int w = place.width;
  const int h = place.height;
  bordered_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
  // Each pixel of the border repeats the nearest pixel of the picture (corners included).
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - kBorder, 0, argb->h - 1);
    // The pitch is in bytes and may exceed the row's pixels, hence the step through Uint8.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + sy * argb->pitch);
    unsigned* out = bordered_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    // For a picture 3 wide, x from 0 to 4 reads columns 0, 0, 1, 2, 2.
    for (int x = 0; x < w; ++x) out[x] = row[std::clamp(x - kBorder, 0, argb->w - 1)];
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  const SDL_Rect rect{place.x, place.y, w, h};
  return SDL_UpdateTexture(page.texture, &rect, bordered_.data(), w * 4) == 0;
}

}  // namespace rt
