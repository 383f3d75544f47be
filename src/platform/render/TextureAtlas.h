#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/AtlasPacker.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

/// Pictures kept side by side in a few big textures (pages), so that consecutive draws of
/// different pictures use one texture and the renderer draws them as one batch. Each picture
/// has a border of one pixel that repeats its edge pixels: a filtered draw that reads half a
/// pixel past the picture's edge reads what a texture of its own would give there (its edge
/// pixel), never the neighbour's. Pages are made as they are needed, up to a count.
class TextureAtlas {
 public:
  /// Pages are square, this many pixels a side, or what the renderer allows when less.
  static constexpr int kPageSize = 2048;
  /// A picture wider or higher than this keeps a texture of its own (a backdrop).
  static constexpr int kMostCellSide = 512;

  /// Where a picture lies: its page and its pixels inside it (without the border).
  struct Cell {
    SDL_Texture* page = nullptr;
    int pageIndex = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  /// Pages for `renderer` within `mostBytes` of pixels in all (one page at least); `pageSize`
  /// 0 takes kPageSize, within the renderer's largest texture either way: a renderer with
  /// smaller textures gets more, smaller pages. Pages of white labels are half as wide.
  TextureAtlas(SDL_Renderer* renderer, long long mostBytes, int pageSize = 0);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// Whether a picture of this size is one the atlas takes.
  bool Takes(int width, int height) const;
  /// Copies the picture into a page with room for it, opening a new page only when
  /// `mayOpenPage`; nullopt when there is no room (or the picture is one it does not take).
  std::optional<Cell> Add(SDL_Surface& picture, bool mayOpenPage);
  /// Gives a cell's room back. Draws already made from it keep what they showed.
  void Remove(const Cell& cell);

  int pageSize() const { return pageSize_; }
  int pages() const { return static_cast<int>(pages_.size()); }
  /// The pixels of the pages made, in bytes.
  long long bytes() const { return bytes_; }

 private:
  struct Page {
    SDL_Texture* texture;
    unsigned format;
    AtlasPacker packer;
  };
  bool Upload(const Page& page, const AtlasPacker::Place& place, SDL_Surface& picture);

  SDL_Renderer* renderer_;
  int pageSize_;
  long long mostBytes_;
  long long bytes_ = 0;
  std::vector<Page> pages_;
  // The picture with its border, as it is copied into a page; kept from picture to picture.
  std::vector<unsigned> bordered_;
};

}  // namespace rt
