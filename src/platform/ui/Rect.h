#pragma once

#include "platform/core/Vector2.h"

namespace rt {

/// An axis-aligned rectangle: its lower-left corner and its size. Interface layout uses it
/// in canvas units and in screen pixels (origin bottom-left).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr bool operator==(const Rect&) const = default;

  // Edges, corners, size and centre.
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  /// Lower and left edges belong to the rectangle, upper and right ones do not, so two
  /// rectangles that share an edge never both contain a point on it.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace rt
