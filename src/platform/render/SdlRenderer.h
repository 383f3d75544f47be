#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace rt {

class TextureCache;
class SpriteRenderer;
class Camera;

/// Draws a frame into the window with SDL2: the main camera's background, every visible
/// sprite renderer by sorting order, the interface, then the debug text overlay; then
/// presents it. One per runtime (runtime.renderer()), called at the drawing step of each
/// frame; until a target is set (headless) nothing is drawn.
class SdlRenderer {
 public:
  SdlRenderer();
  ~SdlRenderer();

  /// Where to draw; not owned. Until set, drawing is skipped.
  void SetTarget(SDL_Renderer* renderer);
  /// Saves the next drawn frame as a PNG; the result is reported through the log.
  void RequestScreenshot(const std::string& pngPath);
  /// True once the requested screenshot was written.
  bool screenshotDone() const { return screenshotDone_; }
  bool screenshotFailed() const { return screenshotFailed_; }

  /// Extra drawing after the sprites and the interface, before the debug overlay.
  using Layer = std::function<void(SDL_Renderer*, TextureCache&)>;
  void AddLayer(Layer layer) { layers_.push_back(std::move(layer)); }

  /// Draws and presents one frame (the frame's drawing step).
  void Draw();
  TextureCache* textures() { return textures_.get(); }

 private:
  void DrawSprite(SpriteRenderer& sprite, const Camera& camera);
  void DrawOverlay();
  void SaveScreenshot();

  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
  std::vector<Layer> layers_;
  // The sprites of a frame in drawing order, kept from frame to frame.
  struct Item {
    SpriteRenderer* sprite;
    float z;
    size_t order;
  };
  std::vector<Item> items_;
  std::string screenshotPath_;
  bool screenshotDone_ = false;
  bool screenshotFailed_ = false;
};

}  // namespace rt
