#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"

namespace testing_support {

/// A hidden window that draws a test's runtime for real (SDL's offscreen driver in the test
/// environment), with frames saved as PNG files and read back for their pixels.
class OffscreenWindow {
 public:
  struct Pixel {
    int r, g, b;
  };
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

  explicit OffscreenWindow(rt::Runtime& runtime, int width = 1280, int height = 720) : runtime_(runtime) {
    rt::Window::Options options;
    options.hidden = true;
    options.width = width;
    options.height = height;
    window_ = rt::Window::Open(options);
    if (!window_) return;
    renderer_ = &runtime.System<rt::SdlRenderer>();
    renderer_->SetTarget(window_->sdlRenderer());
  }
  ~OffscreenWindow() {
    if (renderer_) renderer_->SetTarget(nullptr);
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  bool ok() const { return window_ != nullptr; }

  /// Runs one frame, saves it to `path` and reads it back (RGBA); empty when either failed.
  Picture Shoot(const std::filesystem::path& path) {
    renderer_->RequestScreenshot(path.string());
    runtime_.RunFrames(1);
    if (!renderer_->screenshotDone()) return nullptr;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return Picture(rgba);
  }

  /// The pixel at a point of the 1280 x 720 layout (origin bottom-left), whatever the size.
  static Pixel At(const Picture& s, float x, float y) {
    const int px = static_cast<int>(x * static_cast<float>(s->w) / 1280.0f);
    const int py = static_cast<int>(y * static_cast<float>(s->h) / 720.0f);
    auto* p = static_cast<Uint8*>(s->pixels) + (s->h - 1 - py) * s->pitch + px * 4;
    return {p[0], p[1], p[2]};
  }
  static bool Near(Pixel p, int r, int g, int b, int tolerance = 24) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
  }

 private:
  rt::Runtime& runtime_;
  std::unique_ptr<rt::Window> window_;
  rt::SdlRenderer* renderer_ = nullptr;
};

}  // namespace testing_support
