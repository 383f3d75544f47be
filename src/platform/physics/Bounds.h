#pragma once

#include <algorithm>

#include "platform/core/Vector2.h"

namespace rt {

/// An axis-aligned box in world units: a centre and a full size.
struct Bounds {
  Vector2 center{};
  Vector2 size{};

  constexpr Bounds() = default;
  constexpr Bounds(Vector2 center_, Vector2 size_) : center(center_), size(size_) {}
  /// The box spanning two corners (in any order).
  static Bounds FromMinMax(Vector2 a, Vector2 b) {
    Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {(lo + hi) * 0.5f, hi - lo};
  }

  /// Half the size; the lowest and the highest corner.
  constexpr Vector2 extents() const { return size * 0.5f; }
  constexpr Vector2 min() const { return center - extents(); }
  constexpr Vector2 max() const { return center + extents(); }
  /// Grows the full size by `amount` on each axis (a negative amount shrinks it; the size
  /// never goes below zero).
  void Expand(float amount) {
    size.x = std::max(0.0f, size.x + amount);
    size.y = std::max(0.0f, size.y + amount);
  }
  /// Edges included.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
  }
};

}  // namespace rt
