#pragma once

#include <algorithm>

namespace rt {

/// What one drawn frame asked of the renderer: the draw calls made, how often the texture
/// changed from one call to the next (a batch ends there), and the pixels the calls covered
/// on the screen, counting each time a pixel is covered again (so 2.0 screens is a frame that
/// covered every pixel twice on average). The clear counts as one call over the screen.
struct DrawStats {
  int drawCalls = 0;
  int textureSwitches = 0;
  double pixelsFilled = 0.0;
  /// The screen's size in pixels for this frame.
  int screenWidth = 0;
  int screenHeight = 0;
  /// Sprites skipped because nothing of them lay on the screen.
  int culled = 0;

  /// Pixels filled over the screen's pixels.
  double screens() const {
    const double screen = static_cast<double>(screenWidth) * static_cast<double>(screenHeight);
    return screen > 0.0 ? pixelsFilled / screen : 0.0;
  }

  /// Starts a frame on a screen of w x h pixels.
  void Begin(int w, int h) {
    *this = DrawStats{};
    screenWidth = w;
    screenHeight = h;
    last_ = nullptr;
    lastSet_ = false;
  }
  /// One call with `texture` (nullptr: a plain fill) over the rectangle x, y, w, h (pixels,
  /// y down), counted as far as it lies on the screen; `coverage` is the share of the
  /// rectangle the call fills (a pie's fraction).
  void Count(const void* texture, float x, float y, float w, float h, float coverage = 1.0f) {
    ++drawCalls;
    if (lastSet_ && texture != last_) ++textureSwitches;
    last_ = texture;
    lastSet_ = true;
    const float left = std::max(x, 0.0f);
    const float top = std::max(y, 0.0f);
    const float right = std::min(x + w, static_cast<float>(screenWidth));
    const float bottom = std::min(y + h, static_cast<float>(screenHeight));
    if (right > left && bottom > top)
      pixelsFilled += static_cast<double>(right - left) * static_cast<double>(bottom - top) * coverage;
  }

 private:
  const void* last_ = nullptr;
  bool lastSet_ = false;
};

}  // namespace rt
