#pragma once

namespace rt {

/// Size of the drawing surface in pixels. The window backend keeps it current; headless it
/// keeps what was set (1280 x 720 by default).
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  /// Dots per inch of the display, 0 when unknown.
  static float dpi() { return dpi_; }
  static bool fullScreen() { return fullScreen_; }
  /// Sets the size (the window follows when there is one).
  static void SetResolution(int width, int height, bool fullScreen = false);
  static void SetDpi(float dpi) { dpi_ = dpi; }
  static void Reset();

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 0.0f;
  static inline bool fullScreen_ = false;
};

}  // namespace rt
