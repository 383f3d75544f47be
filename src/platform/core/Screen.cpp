/*
 * Sets and resets the screen values shared program-wide.
 */
#include "platform/core/Screen.h"

#include <algorithm>

namespace rt {

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // Zero or negative sizes are raised to 1: 0 x 600 becomes 1 x 600.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  fullScreen_ = fullScreen;
}

void Screen::Reset() {
  width_ = 1280;
  height_ = 720;
  dpi_ = 0.0f;
  fullScreen_ = false;
}

}  // namespace rt
