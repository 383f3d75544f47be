#include "platform/render/AtlasPacker.h"

#include <algorithm>

namespace rt {

std::optional<AtlasPacker::Place> AtlasPacker::TakeFrom(Shelf& shelf, int width, int height) {
  for (size_t i = 0; i < shelf.free.size(); ++i) {
    Span& span = shelf.free[i];
    if (span.width < width) continue;
    Place place{span.x, shelf.y, width, height};
    span.x += width;
    span.width -= width;
    if (span.width == 0) shelf.free.erase(shelf.free.begin() + static_cast<std::ptrdiff_t>(i));
    return place;
  }
  return std::nullopt;
}

std::optional<AtlasPacker::Place> AtlasPacker::Add(int width, int height) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
  // The lowest shelf it fits, not much higher than the picture (a tall shelf of small
  // pictures wastes its height), else a new shelf, else any shelf high enough.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_)
    if (shelf.height >= height && shelf.height <= height * 2 + kShelfStep &&
        (best == nullptr || shelf.height < best->height)) {
      bool room = false;
      for (const Span& span : shelf.free) room = room || span.width >= width;
      if (room) best = &shelf;
    }
  if (best == nullptr) {
    const int shelfHeight = std::min(height_, (height + kShelfStep - 1) / kShelfStep * kShelfStep);
    if (top_ + shelfHeight <= height_) {
      shelves_.push_back(Shelf{top_, shelfHeight, {Span{0, width_}}});
      top_ += shelfHeight;
      best = &shelves_.back();
    } else if (top_ + height <= height_) {
      shelves_.push_back(Shelf{top_, height_ - top_, {Span{0, width_}}});
      top_ = height_;
      best = &shelves_.back();
    }
  }
  if (best == nullptr)
    for (Shelf& shelf : shelves_)
      if (shelf.height >= height)
        for (const Span& span : shelf.free)
          if (span.width >= width && (best == nullptr || shelf.height < best->height)) best = &shelf;
  if (best == nullptr) return std::nullopt;
  std::optional<Place> place = TakeFrom(*best, width, height);
  if (place) used_ += static_cast<long long>(width) * height;
  return place;
}

void AtlasPacker::Remove(const Place& place) {
  auto shelf = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == place.y; });
  if (shelf == shelves_.end()) return;
  used_ -= static_cast<long long>(place.width) * place.height;
  std::vector<Span>& free = shelf->free;
  auto at = std::lower_bound(free.begin(), free.end(), place.x, [](const Span& s, int x) { return s.x < x; });
  at = free.insert(at, Span{place.x, place.width});
  // Joined to the free stretches it touches, so a wide picture fits again where small ones were.
  if (at + 1 != free.end() && at->x + at->width == (at + 1)->x) {
    at->width += (at + 1)->width;
    free.erase(at + 1);
  }
  if (at != free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
    (at - 1)->width += at->width;
    free.erase(at);
  }
  // Empty shelves at the top give their rows back, for a shelf of another height.
  while (!shelves_.empty() && shelves_.back().free.size() == 1 && shelves_.back().free[0].width == width_) {
    top_ = shelves_.back().y;
    shelves_.pop_back();
  }
}

}  // namespace rt
