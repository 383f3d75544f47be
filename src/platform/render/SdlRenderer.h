#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiDrawEntry.h"
#include "platform/render/DrawStats.h"
#include "platform/render/TextureCache.h"

struct SDL_Renderer;

namespace rt {

class SpriteRenderer;
class Camera;
class FrameSignature;

/// Draws a frame into the window with SDL2: the main camera's background, every visible
/// sprite renderer by sorting order, the interface, then the debug text overlay; then
/// presents it. One per runtime (runtime.renderer()), called at the drawing step of each
/// frame; until a target is set (headless) nothing is drawn. A frame that would show exactly
/// what the last presented one shows (same fingerprint of every sprite, widget and overlay
/// line) is neither drawn nor presented: a screen at rest costs no drawing.
class SdlRenderer {
 public:
  SdlRenderer();
  ~SdlRenderer();

  /// Where to draw; not owned. Until set, drawing is skipped.
  void SetTarget(SDL_Renderer* renderer);
  /// Whether small pictures share atlas pages (as by default) or keep textures of their own;
  /// the pictures made so far are made again. The picture drawn is the same either way.
  void SetPacking(TextureCache::Packing packing);
  /// Saves the next drawn frame as a PNG; the result is reported through the log.
  void RequestScreenshot(const std::string& pngPath);
  /// True once the requested screenshot was written.
  bool screenshotDone() const { return screenshotDone_; }
  bool screenshotFailed() const { return screenshotFailed_; }

  /// Extra drawing after the sprites and the interface, before the debug overlay.
  using Layer = std::function<void(SDL_Renderer*, TextureCache&)>;
  void AddLayer(Layer layer) { layers_.push_back(std::move(layer)); }

  /// Draws and presents one frame (the frame's drawing step), unless it shows nothing new.
  void Draw();
  /// Draw the next frame even if it shows nothing new (the window's picture was lost).
  void RequestRedraw() { redrawAsked_ = true; }
  /// Draw at most this many frames a second of real time (0: every frame); the frames in
  /// between run as before, undrawn, so game time and the fixed step do not change. A run's
  /// loop that reads it runs the frames between in the same pass, with the drawing held.
  void SetDrawRateCap(int framesPerSecond) { drawRateCap_ = framesPerSecond > 0 ? framesPerSecond : 0; }
  int drawRateCap() const { return drawRateCap_; }
  /// While held, Draw gathers and draws nothing: the loop runs a frame it will not show (the
  /// first of two run in one pass under the cap). A screenshot asked for waits for the next
  /// frame that is drawn.
  void HoldDraw(bool held) { held_ = held; }
  bool drawHeld() const { return held_; }
  bool hasTarget() const { return renderer_ != nullptr; }
  /// Whether the last Draw presented a frame, and how many it presented in all.
  bool lastFramePresented() const { return presented_; }
  /// Whether the last frame was left undrawn because it showed nothing new (the screen is at
  /// rest), not for the cap.
  bool lastFrameAtRest() const { return atRest_; }
  long long framesPresented() const { return framesPresented_; }
  TextureCache* textures() { return textures_.get(); }

  /// What the last drawn frame asked of the renderer (draw calls, texture switches, pixels).
  const DrawStats& lastFrameStats() const { return last_; }
  /// Writes a `draw` line to the trace with the last frame's figures once every `frames`
  /// drawn frames (0: never, as by default: a replay's trace must not hold what a window drew).
  void TraceStatsEvery(int frames) { traceEvery_ = frames; }

 private:
  void DrawSprite(SpriteRenderer& sprite, const Camera& camera);
  static void AddToSignature(FrameSignature& signature, SpriteRenderer& sprite);
  static void AddToSignature(FrameSignature& signature, const UiDrawEntry& widget);
  /// Whether the sprite, drawn now, would cover every pixel of the screen opaquely.
  bool HidesScreen(SpriteRenderer& sprite, const Camera& camera);
  void DrawOverlay();
  void SaveScreenshot();

  SDL_Renderer* renderer_ = nullptr;
  TextureCache::Packing packing_ = TextureCache::Packing::Atlas;
  std::unique_ptr<TextureCache> textures_;
  std::vector<Layer> layers_;
  // The sprites of a frame in drawing order, kept from frame to frame.
  struct Item {
    SpriteRenderer* sprite;
    float z;
    size_t order;
  };
  std::vector<Item> items_;
  std::vector<UiDrawEntry> widgets_;
  std::uint64_t lastSignature_ = 0;
  bool drawnOnce_ = false;
  bool redrawAsked_ = false;
  bool presented_ = false;
  bool atRest_ = false;
  int drawRateCap_ = 0;
  bool held_ = false;
  double lastPresentTime_ = 0.0;
  long long framesPresented_ = 0;
  DrawStats stats_;
  DrawStats last_;
  int traceEvery_ = 0;
  long long drawn_ = 0;
  std::string screenshotPath_;
  bool screenshotDone_ = false;
  bool screenshotFailed_ = false;
};

}  // namespace rt
