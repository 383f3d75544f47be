#pragma once

#include <optional>
#include <vector>

namespace rt {

/// Places rectangles in a square of fixed size and takes them back: shelves (rows) as high as
/// the first picture put on them, rounded up a little, each with its free stretches, so a
/// rectangle given back leaves room for one of about its size. Pure bookkeeping; TextureAtlas
/// keeps the pixels.
class AtlasPacker {
 public:
  /// Shelf heights are rounded up to this many pixels, so pictures of nearby heights share one.
  static constexpr int kShelfStep = 8;

  struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  AtlasPacker(int width, int height) : width_(width), height_(height) {}

  /// Room for width x height, or nullopt when none is left.
  std::optional<Place> Add(int width, int height);
  /// Gives back a place Add gave (exactly as it gave it).
  void Remove(const Place& place);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Pixels of the places handed out and not given back.
  long long usedPixels() const { return used_; }

 private:
  struct Span {
    int x;
    int width;
  };
  struct Shelf {
    int y;
    int height;
    std::vector<Span> free;  // by x, never touching one another
  };
  static std::optional<Place> TakeFrom(Shelf& shelf, int width, int height);

  int width_;
  int height_;
  int top_ = 0;  // rows below it belong to shelves
  long long used_ = 0;
  std::vector<Shelf> shelves_;  // by y
};

}  // namespace rt
