#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace rt {

/// Immediate-mode text drawn on top of everything for one frame: call Text() every frame
/// the line should show (from any hook); the renderer draws and clears the list.
class DebugOverlay {
 public:
  struct Line {
    Vector2 position;  // pixels from the top-left
    std::string text;
    int fontSize;
    Color color;
  };
  static void Text(Vector2 topLeftPixels, const std::string& text, int fontSize = 18,
                   Color color = Color::white());
  static const std::vector<Line>& lines() { return lines_; }
  static void Clear() { lines_.clear(); }

 private:
  static inline std::vector<Line> lines_;
};

}  // namespace rt
