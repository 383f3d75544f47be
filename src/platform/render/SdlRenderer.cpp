#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/PngImage.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace rt {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Rect SourceOf(const TextureCache::Region& region) { return {region.x, region.y, region.width, region.height}; }
}  // namespace

namespace {
// Where a sprite lands on the screen: its rectangle (SDL's, y down), the point it turns
// about, its turn and its mirroring. Not `drawn` when it is too small to show.
struct Placement {
  bool drawn = false;
  float wPx = 0.0f;
  float hPx = 0.0f;
  float angle = 0.0f;
  SDL_FRect dst{};
  SDL_FPoint center{};
  int flip = 0;
  Vector3 scale{};
};

Placement Place(SpriteRenderer& s, const Camera& camera) {
  Placement at;
  Transform& t = s.transform();
  Vector2 size = s.drawSize();
  Vector3 scale = t.lossyScale();
  at.scale = scale;
  float ppu = camera.pixelsPerUnit();
  float wPx = std::fabs(size.x * scale.x) * ppu;
  float hPx = std::fabs(size.y * scale.y) * ppu;
  if (wPx < 0.5f || hPx < 0.5f) return at;

  // A turn about y mirrors the picture; the z turn is what remains in the plane.
  Vector3 right = t.right();
  Vector3 up = t.up();
  bool mirrored = (right.x * up.y - right.y * up.x) < 0.0f;
  float angle = std::atan2(right.y, right.x) * 57.29578f;
  if (mirrored) angle = std::atan2(-right.y, -right.x) * 57.29578f;
  bool flipX = (s.flipX != mirrored) != (scale.x < 0.0f);
  bool flipY = s.flipY != (scale.y < 0.0f);

  Vector2 pivot = s.sprite->pivot;
  Vector3 p = camera.WorldToScreenPoint(t.position());
  float screenH = static_cast<float>(Screen::height());
  // The pivot point lands on the object's position; SDL measures from the top-left, y down.
  at.dst = {p.x - wPx * pivot.x, (screenH - p.y) - hPx * (1.0f - pivot.y), wPx, hPx};
  at.center = {wPx * pivot.x, hPx * (1.0f - pivot.y)};
  at.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  at.angle = angle;
  at.wPx = wPx;
  at.hPx = hPx;
  at.drawn = true;
  return at;
}
}  // namespace

SdlRenderer::SdlRenderer() = default;
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::SetTarget(SDL_Renderer* renderer) {
  renderer_ = renderer;
  textures_ = renderer ? std::make_unique<TextureCache>(renderer, packing_) : nullptr;
}

void SdlRenderer::SetPacking(TextureCache::Packing packing) {
  packing_ = packing;
  textures_.reset();
  SetTarget(renderer_);
  redrawAsked_ = true;
}

void SdlRenderer::RequestScreenshot(const std::string& pngPath) {
  screenshotPath_ = pngPath;
  screenshotDone_ = false;
  screenshotFailed_ = false;
}

void SdlRenderer::Draw() {
  presented_ = false;
  atRest_ = false;
  if (!renderer_ || held_) {
    DebugOverlay::Clear();
    return;
  }
  Camera* camera = Camera::main();
  Color bg = camera ? camera->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
  // What this frame shows, gathered before anything is drawn, so that a frame showing what
  // the last one showed is left undrawn.
  FrameSignature signature;
  signature.Add(Screen::width());
  signature.Add(Screen::height());
  signature.Add(bg);
  std::vector<Item>& items = items_;
  items.clear();
  if (camera) {
    size_t order = 0;
    // Walked in place (no list of the sprites is made), in the order a search by type gives.
    for (const auto& object : Runtime::Current().objects()) {
      if (!object->IsAlive() || !object->activeInHierarchy()) continue;
      object->ForEachComponent<SpriteRenderer>([&](SpriteRenderer& sprite) {
        SpriteRenderer* s = &sprite;
        // An animated object shows the frame its animator is on.
        if (Animator* anim = s->GetComponent<Animator>()) {
          const std::string& frame = anim->currentSpriteName();
          if (!frame.empty() && (!s->sprite || s->sprite->name != frame)) s->sprite = SpriteLibrary::Get(frame);
        }
        if (!s->enabled() || !s->sprite || s->color.a <= 0.0f) return;
        items.push_back({s, s->transform().position().z, order++});
      });
    }
    // Sorted by the order of the walk where all else is equal: no buffer of its own, as a
    // stable sort takes.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
      if (a.z != b.z) return a.z > b.z;  // further back first
      return a.order < b.order;
    });
    signature.Add(camera->transform().position());
    signature.Add(camera->orthographicSize);
    signature.Add(camera->pixelsPerUnit());
    for (const Item& item : items) AddToSignature(signature, *item.sprite);
  }
  if (auto* ui = Runtime::Current().FindSystem<UiSystem>()) ui->VisibleWidgets(widgets_);
  else widgets_.clear();
  for (const UiDrawEntry& e : widgets_) AddToSignature(signature, e);
  for (const auto& line : DebugOverlay::lines()) {
    signature.Add(line.position);
    signature.Add(line.text);
    signature.Add(line.fontSize);
    signature.Add(line.color);
  }
  const bool screenshotDue = !screenshotPath_.empty() && !screenshotDone_ && !screenshotFailed_;
  // Extra layers draw what no fingerprint sees, so a frame with any is always drawn.
  if (drawnOnce_ && !redrawAsked_ && !screenshotDue && layers_.empty() && signature.value() == lastSignature_) {
    atRest_ = true;
    DebugOverlay::Clear();
    return;
  }
  // Under a cap, a frame closer to the last one drawn than the cap's interval (less half a
  // 60 Hz frame, so a late frame does not drop the rate to 20) stays undrawn.
  const double now = Time::realtimeAsDouble();
  if (drawRateCap_ > 0 && drawnOnce_ && !screenshotDue &&
      now - lastPresentTime_ < 1.0 / drawRateCap_ - 1.0 / 120.0) {
    DebugOverlay::Clear();
    return;
  }
  lastPresentTime_ = now;
  drawnOnce_ = true;
  redrawAsked_ = false;
  lastSignature_ = signature.value();

  int outputW = 0;
  int outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  stats_.Begin(outputW, outputH);
  textures_->BeginFrame();
  // Drawn from the last sprite that hides the whole screen (an opaque backdrop layer): what
  // lies under it, the clear included, would be covered pixel for pixel.
  size_t first = 0;
  bool hidden = false;
  if (camera)
    for (size_t i = items.size(); i-- > 0;)
      if (HidesScreen(*items[i].sprite, *camera)) {
        first = i;
        hidden = true;
        break;
      }
  if (!hidden) {
    SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(renderer_);
    stats_.Count(nullptr, 0.0f, 0.0f, static_cast<float>(outputW), static_cast<float>(outputH));
  }
  if (camera)
    for (size_t i = first; i < items.size(); ++i) DrawSprite(*items[i].sprite, *camera);
  UiPainter::Paint(renderer_, *textures_, widgets_, stats_);
  for (auto& layer : layers_) layer(renderer_, *textures_);
  DrawOverlay();
  if (screenshotDue) SaveScreenshot();
  SDL_RenderPresent(renderer_);
  presented_ = true;
  ++framesPresented_;
  last_ = stats_;
  ++drawn_;
  if (traceEvery_ > 0 && drawn_ % traceEvery_ == 0)
    Trace::Emit("draw", {{"calls", last_.drawCalls},
                         {"texture_switches", last_.textureSwitches},
                         {"screens", last_.screens()},
                         {"culled", last_.culled}});
}

void SdlRenderer::AddToSignature(FrameSignature& signature, SpriteRenderer& s) {
  const Transform& t = s.transform();
  signature.Add(std::string_view(s.sprite->name));
  signature.Add(s.sprite->pivot);
  signature.Add(t.position());
  signature.Add(t.lossyScale());
  signature.Add(t.right());
  signature.Add(t.up());
  signature.Add(s.drawSize());
  signature.Add(s.flipX);
  signature.Add(s.flipY);
  signature.Add(s.color);
  signature.Add(s.tiled);
  if (s.tiled) {
    signature.Add(s.material.mainTextureOffset);
    signature.Add(s.material.mainTextureScale);
    signature.Add(s.sprite->worldSize());
  }
}

void SdlRenderer::AddToSignature(FrameSignature& signature, const UiDrawEntry& e) {
  signature.Add(e.screenRect.x);
  signature.Add(e.screenRect.y);
  signature.Add(e.screenRect.width);
  signature.Add(e.screenRect.height);
  signature.Add(e.color);
  signature.Add(e.pixelsPerUnit);
  signature.Add(e.textScale);
  if (const Image* img = e.image) {
    signature.Add(1);
    signature.Add(std::string_view(img->sprite));
    signature.Add(static_cast<int>(img->type));
    signature.Add(static_cast<int>(img->fillMethod));
    signature.Add(img->fillOrigin);
    signature.Add(img->fillClockwise);
    signature.Add(img->preserveAspect);
    signature.Add(img->fillAmount());
  } else if (const Text* text = e.text) {
    signature.Add(2);
    signature.Add(std::string_view(text->text));
    signature.Add(text->fontSize);
    signature.Add(static_cast<int>(text->alignment));
    signature.Add(text->bold);
    signature.Add(text->bestFit);
    signature.Add(text->minFontSize);
    signature.Add(text->maxFontSize);
  }
}


bool SdlRenderer::HidesScreen(SpriteRenderer& s, const Camera& camera) {
  if (s.color.a < 1.0f) return false;
  const Placement at = Place(s, camera);
  // A pixel's margin: the rectangle's edges are rounded when it is drawn.
  if (!at.drawn || std::fabs(at.angle) >= 0.01f || at.dst.x > -1.0f ||
      at.dst.x + at.dst.w < static_cast<float>(stats_.screenWidth) + 1.0f)
    return false;
  // A repeating backdrop covers its whole rectangle with its tiles (as DrawSprite lays them).
  float w = at.wPx;
  if (s.tiled) {
    w = s.sprite->worldSize().x * std::fabs(at.scale.x) * camera.pixelsPerUnit() * s.material.mainTextureScale.x;
    if (w < 1.0f) return false;
  }
  const TextureCache::Region picture =
      textures_->Sprite(s.sprite->name, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(at.hPx)));
  if (!picture) return false;
  // Its opaque part, where the picture is stretched over the rectangle, spans the screen. A
  // backdrop's tiles lie a pixel over the next: a soft last column is covered by the next tile.
  const TextureCache::OpaqueArea area = textures_->Opaque(picture);
  if (area.right <= area.left || area.bottom <= area.top || area.width <= 0 || area.height <= 0) return false;
  const float perRow = at.dst.h / static_cast<float>(area.height);
  const bool rows = at.dst.y + static_cast<float>(area.top) * perRow <= -1.0f &&
                    at.dst.y + static_cast<float>(area.bottom) * perRow >= static_cast<float>(stats_.screenHeight) + 1.0f;
  if (s.tiled) return rows && area.left == 0 && area.right >= area.width - 1;
  const float perColumn = at.dst.w / static_cast<float>(area.width);
  return rows && at.dst.x + static_cast<float>(area.left) * perColumn <= -1.0f &&
         at.dst.x + static_cast<float>(area.right) * perColumn >= static_cast<float>(stats_.screenWidth) + 1.0f;
}

void SdlRenderer::DrawSprite(SpriteRenderer& s, const Camera& camera) {
  const Placement at = Place(s, camera);
  if (!at.drawn) return;
  const float wPx = at.wPx;
  const float hPx = at.hPx;
  const float angle = at.angle;
  const Vector3 scale = at.scale;
  const float ppu = camera.pixelsPerUnit();
  SDL_FRect dst = at.dst;
  SDL_FPoint center = at.center;
  const int flip = at.flip;
  // Nothing of it on the screen, however it is turned: not drawn, nor rasterised.
  {
    const float reach = std::hypot(std::max(center.x, wPx - center.x), std::max(center.y, hPx - center.y));
    const float cx = dst.x + center.x;
    const float cy = dst.y + center.y;
    const bool straight = std::fabs(angle) < 0.01f;
    const float left = straight ? dst.x : cx - reach;
    const float top = straight ? dst.y : cy - reach;
    const float right = straight ? dst.x + dst.w : cx + reach;
    const float bottom = straight ? dst.y + dst.h : cy + reach;
    if (right <= 0.0f || bottom <= 0.0f || left >= static_cast<float>(stats_.screenWidth) ||
        top >= static_cast<float>(stats_.screenHeight)) {
      ++stats_.culled;
      return;
    }
  }
  Color c = s.color;
  if (!s.tiled) {
    const TextureCache::Region picture =
        textures_->Sprite(s.sprite->name, static_cast<int>(std::ceil(wPx)), static_cast<int>(std::ceil(hPx)));
    if (!picture) return;
    SDL_Texture* tex = picture.texture;
    const SDL_Rect src = SourceOf(picture);
    SDL_SetTextureColorMod(tex, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(tex, Channel(c.a));
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, -angle, &center, static_cast<SDL_RendererFlip>(flip));
    stats_.Count(tex, dst.x, dst.y, dst.w, dst.h);
    return;
  }

  // A repeating backdrop: tiles of the sprite's natural size across the drawn size, shifted
  // by the material offset (a fraction of one tile), clipped to the renderer's rectangle.
  Vector2 natural = s.sprite->worldSize();
  float tileW = natural.x * std::fabs(scale.x) * ppu * s.material.mainTextureScale.x;
  float tileH = hPx;
  if (tileW < 1.0f) return;
  const TextureCache::Region picture =
      textures_->Sprite(s.sprite->name, static_cast<int>(std::ceil(tileW)), static_cast<int>(std::ceil(tileH)));
  if (!picture) return;
  SDL_Texture* tex = picture.texture;
  const SDL_Rect src = SourceOf(picture);
  SDL_SetTextureColorMod(tex, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(tex, Channel(c.a));
  SDL_Rect clip{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                static_cast<int>(std::ceil(dst.w)), static_cast<int>(std::ceil(dst.h))};
  SDL_RenderSetClipRect(renderer_, &clip);
  float offset = std::fmod(s.material.mainTextureOffset.x, 1.0f);
  if (offset < 0) offset += 1.0f;
  for (float x = dst.x - offset * tileW; x < dst.x + dst.w; x += tileW) {
    // One pixel wider than the step, so rounding of the tiles' edges never leaves a gap
    // between two of them; the next tile covers the extra pixel.
    SDL_FRect tile{x, dst.y, tileW + 1.0f, tileH};
    SDL_RenderCopyExF(renderer_, tex, &src, &tile, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // What the clip lets through of the tile.
    const float from = std::max(tile.x, static_cast<float>(clip.x));
    const float to = std::min(tile.x + tile.w, static_cast<float>(clip.x + clip.w));
    stats_.Count(tex, from, tile.y, std::max(0.0f, to - from), tile.h);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawOverlay() {
  for (const auto& line : DebugOverlay::lines()) {
    int w = 0;
    int h = 0;
    const TextureCache::Region picture = textures_->Text(line.text, line.fontSize, false, &w, &h);
    if (!picture) continue;
    SDL_Texture* tex = picture.texture;
    const SDL_Rect src = SourceOf(picture);
    SDL_FRect shadow{line.position.x + 1, line.position.y + 1, static_cast<float>(w), static_cast<float>(h)};
    SDL_SetTextureColorMod(tex, 0, 0, 0);
    SDL_SetTextureAlphaMod(tex, Channel(line.color.a * 0.8f));
    SDL_RenderCopyF(renderer_, tex, &src, &shadow);
    stats_.Count(tex, shadow.x, shadow.y, shadow.w, shadow.h);
    SDL_FRect dst{line.position.x, line.position.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_SetTextureColorMod(tex, Channel(line.color.r), Channel(line.color.g), Channel(line.color.b));
    SDL_SetTextureAlphaMod(tex, Channel(line.color.a));
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    stats_.Count(tex, dst.x, dst.y, dst.w, dst.h);
  }
  DebugOverlay::Clear();
}

void SdlRenderer::SaveScreenshot() {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  std::optional<std::string> png;
  if (surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0)
    png = PngImage::Encode(*surface);
  if (surface) SDL_FreeSurface(surface);
  // Written through a regular file opened here, never waiting on a FIFO and never reporting
  // a picture that a full disk or a failing close cut short as saved.
  std::string error = png ? std::string() : screenshotPath_ + ": " + SDL_GetError();
  if (png) {
    std::optional<RegularFile> file = RegularFile::OpenToWrite(screenshotPath_, error);
    if (file) {
      file->Write(*png);
      file->Close();
      error = file->error();
    }
  }
  if (error.empty()) {
    screenshotDone_ = true;
    Log::Info("Screenshot saved to " + screenshotPath_);
  } else {
    screenshotFailed_ = true;
    Log::Error("Screenshot could not be saved: " + error);
  }
}

}  // namespace rt
