#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/AtlasPacker.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/OffscreenWindow.h"
#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;
using Place = rt::AtlasPacker::Place;

bool Overlap(const Place& a, const Place& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void ExpectApartAndInside(const std::vector<Place>& places, const rt::AtlasPacker& packer) {
  for (size_t i = 0; i < places.size(); ++i) {
    const Place& p = places[i];
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.width <= packer.width() && p.y + p.height <= packer.height())
        << "place " << i << " at " << p.x << "," << p.y;
    for (size_t j = i + 1; j < places.size(); ++j)
      EXPECT_FALSE(Overlap(p, places[j])) << "places " << i << " and " << j;
  }
}

// Pictures of a frame's mixed sizes (sprites, labels) never overlap and stay inside; the room
// given back takes pictures again, also ones of another size once neighbours are joined; a
// packer emptied takes a picture as big as itself.
TEST(AtlasPackerTest, PlacesStayApartAndRoomGivenBackIsTakenAgain) {
  rt::AtlasPacker packer(256, 256);
  const int sizes[][2] = {{68, 90}, {54, 13}, {118, 118}, {30, 30}, {452, 10}, {66, 90}, {26, 26},
                          {82, 30}, {40, 40}, {98, 98},   {14, 14}, {58, 30}, {118, 33}, {50, 12}};
  std::vector<Place> places;
  long long pixels = 0;
  for (int round = 0; round < 4; ++round)
    for (const auto& size : sizes)
      if (std::optional<Place> p = packer.Add(size[0], size[1])) {
        EXPECT_EQ(p->width, size[0]);
        EXPECT_EQ(p->height, size[1]);
        places.push_back(*p);
        pixels += static_cast<long long>(size[0]) * size[1];
      }
  EXPECT_FALSE(packer.Add(452, 10)) << "wider than the packer";
  ExpectApartAndInside(places, packer);
  EXPECT_EQ(packer.usedPixels(), pixels);
  EXPECT_GT(pixels, 256 * 256 / 2) << "the shelves waste more than half the room";

  // Every other picture given back: as many of the same sizes fit again, among the rest.
  std::vector<Place> kept;
  std::vector<Place> gone;
  for (size_t i = 0; i < places.size(); ++i) (i % 2 ? gone : kept).push_back(places[i]);
  for (const Place& p : gone) packer.Remove(p);
  for (const Place& p : gone) {
    std::optional<Place> again = packer.Add(p.width, p.height);
    ASSERT_TRUE(again) << p.width << "x" << p.height;
    kept.push_back(*again);
  }
  ExpectApartAndInside(kept, packer);

  // Two neighbours on a shelf given back make room for one as wide as both.
  for (const Place& p : kept) packer.Remove(p);
  EXPECT_EQ(packer.usedPixels(), 0);
  const std::optional<Place> whole = packer.Add(256, 256);
  ASSERT_TRUE(whole) << "an emptied packer takes a picture of its own size";
  packer.Remove(*whole);
  std::optional<Place> a = packer.Add(100, 20);
  std::optional<Place> b = packer.Add(100, 20);
  std::optional<Place> c = packer.Add(56, 20);
  ASSERT_TRUE(a && b && c);
  std::optional<Place> fill = packer.Add(256, 256 - 24);
  ASSERT_TRUE(fill) << "the rows above the shelf";
  EXPECT_FALSE(packer.Add(200, 16)) << "the shelf is full and no other is free";
  packer.Remove(*a);
  packer.Remove(*b);
  const std::optional<Place> wide = packer.Add(200, 16);
  ASSERT_TRUE(wide) << "two neighbours given back are one stretch";
  EXPECT_EQ(wide->y, a->y);
}

TEST(AtlasPackerTest, RefusesWhatCannotFit) {
  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{0, 10}, Case{10, 0}, Case{-4, 10}, Case{129, 10}, Case{10, 129}}) {
    rt::AtlasPacker packer(128, 128);
    EXPECT_FALSE(packer.Add(c.width, c.height)) << c.width << "x" << c.height;
    EXPECT_EQ(packer.usedPixels(), 0);
  }
  rt::AtlasPacker packer(128, 128);
  int added = 0;
  while (packer.Add(32, 32)) ++added;
  EXPECT_EQ(added, 16);
}

// A software renderer drawing into a surface of its own, for pictures read back pixel by pixel.
class PictureReader {
 public:
  PictureReader(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~PictureReader() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;
  SDL_Renderer* renderer() { return renderer_; }
  /// The region drawn alone at its own size over a clear, tinted as text is: its pixels.
  std::vector<Uint32> Draw(const rt::TextureCache::Region& region) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const SDL_Rect src{region.x, region.y, region.width, region.height};
    const SDL_Rect dst{0, 0, region.width, region.height};
    SDL_SetTextureColorMod(region.texture, 250, 214, 51);
    SDL_SetTextureAlphaMod(region.texture, 255);
    SDL_RenderCopy(renderer_, region.texture, &src, &dst);
    SDL_RenderPresent(renderer_);
    std::vector<Uint32> pixels;
    for (int y = 0; y < region.height; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      pixels.insert(pixels.end(), row, row + region.width);
    }
    return pixels;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

bool Apart(const rt::TextureCache::Region& a, const rt::TextureCache::Region& b) {
  // The border of a pixel around each is its own too.
  return a.texture != b.texture || a.x + a.width + 1 <= b.x - 1 || b.x + b.width + 1 <= a.x - 1 ||
         a.y + a.height + 1 <= b.y - 1 || b.y + b.height + 1 <= a.y - 1;
}

// Sprites and labels share one page, each in a place of its own with the pixels a texture of
// its own holds; a big picture and a pie's keep textures of their own.
TEST(TextureCacheAtlasTest, SpritesAndLabelsShareAPageInPlacesOfTheirOwn) {
  PictureReader canvas(600, 400);
  ASSERT_NE(canvas.renderer(), nullptr);
  rt::TextureCache shared(canvas.renderer());
  rt::TextureCache own(canvas.renderer(), rt::TextureCache::Packing::OwnTextures);
  ASSERT_TRUE(shared.fontLoaded());
  struct Ask {
    const char* sprite;  // or the words of a label
    int w, h;
  };
  const Ask asks[] = {{"archer_idle", 66, 88}, {"icon_coin", 40, 40}, {nullptr, 20, 0},  {"arrow", 52, 11},
                      {"icon", 116, 116},      {nullptr, 31, 0},      {"archer_aim", 66, 88}};
  std::vector<rt::TextureCache::Region> regions;
  for (const Ask& ask : asks) {
    const std::string words = "LEVEL " + std::to_string(ask.w);
    shared.BeginFrame();
    const rt::TextureCache::Region made =
        ask.sprite ? shared.Sprite(ask.sprite, ask.w, ask.h)
                   : shared.Text(words, ask.w, true, nullptr, nullptr, 0, rt::TextureCache::LineAlign::Left, true);
    const rt::TextureCache::Region alone =
        ask.sprite ? own.Sprite(ask.sprite, ask.w, ask.h) : own.Text(words, ask.w, true, nullptr, nullptr);
    ASSERT_TRUE(made && alone) << (ask.sprite ? ask.sprite : words);
    EXPECT_EQ(made.width, alone.width);
    EXPECT_EQ(made.height, alone.height);
    EXPECT_EQ(canvas.Draw(made), canvas.Draw(alone)) << (ask.sprite ? ask.sprite : words);
    for (const rt::TextureCache::Region& other : regions) EXPECT_TRUE(Apart(made, other));
    regions.push_back(made);
  }
  std::set<SDL_Texture*> pages;
  for (const rt::TextureCache::Region& r : regions) pages.insert(r.texture);
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(shared.atlasPages(), 1);
  // Untinted text keeps pages of its own; the plain patch is the sprites'.
  const rt::TextureCache::Region white = shared.Text("326", 24, false, nullptr, nullptr);
  ASSERT_TRUE(white);
  EXPECT_EQ(pages.count(white.texture), 0u);
  EXPECT_EQ(shared.atlasPages(), 2);
  EXPECT_FALSE(shared.Plain()) << "a software renderer fills plain rectangles";
  shared.UsePlainPatch(true);
  const rt::TextureCache::Region plain = shared.Plain();
  ASSERT_TRUE(plain);
  EXPECT_EQ(pages.count(plain.texture), 1u);
  // Asked again, the same place.
  const rt::TextureCache::Region again = shared.Sprite("archer_idle", 66, 88);
  EXPECT_EQ(again.texture, regions[0].texture);
  EXPECT_EQ(again.x, regions[0].x);
  EXPECT_EQ(again.y, regions[0].y);

  const rt::TextureCache::Region big = shared.Sprite("Background1", 1280, 720);
  ASSERT_TRUE(big);
  EXPECT_EQ(pages.count(big.texture), 0u) << "a backdrop keeps a texture of its own";
  EXPECT_EQ(big.x, 0);
  const rt::TextureCache::Region pie = shared.Sprite("icon_coin", 40, 40, rt::TextureCache::Place::Alone);
  ASSERT_TRUE(pie);
  EXPECT_EQ(pages.count(pie.texture), 0u);
  EXPECT_EQ(pie.x, 0);
  EXPECT_EQ(pie.y, 0);
}

// A full page: pictures not drawn for a while give their room to new ones before a page is
// added; pictures drawn in the frame never do, so a frame that needs more opens a page; every
// picture keeps the pixels a texture of its own would hold.
TEST(TextureCacheAtlasTest, AFullPageGivesUpPicturesNotDrawnForAWhileNeverThoseOfTheFrame) {
  PictureReader canvas(256, 64);
  ASSERT_NE(canvas.renderer(), nullptr);
  rt::TextureCache shared(canvas.renderer(), rt::TextureCache::Packing::Atlas, 256);
  rt::TextureCache own(canvas.renderer(), rt::TextureCache::Packing::OwnTextures);
  ASSERT_TRUE(shared.fontLoaded());
  auto label = [](int n) { return "+" + std::to_string(n * 7919); };
  // Frame 1: labels until the page would need a second one.
  shared.BeginFrame();
  std::vector<rt::TextureCache::Region> first;
  int n = 0;
  for (; shared.atlasPages() <= 1 && n < 400; ++n) first.push_back(shared.Text(label(n), 24, false, nullptr, nullptr));
  ASSERT_EQ(shared.atlasPages(), 2) << "one frame's labels that do not fit one page open a second";
  for (size_t i = 0; i < first.size(); ++i)
    for (size_t j = i + 1; j < first.size(); ++j) ASSERT_TRUE(Apart(first[i], first[j])) << i << " and " << j;
  // Long after, as many new labels fit in the pages there are, in the room of the old ones.
  for (int frame = 0; frame < 200; ++frame) shared.BeginFrame();
  std::vector<rt::TextureCache::Region> later;
  for (int m = 0; m < n; ++m) {
    later.push_back(shared.Text(label(1000 + m), 24, false, nullptr, nullptr));
    ASSERT_TRUE(later.back());
  }
  EXPECT_EQ(shared.atlasPages(), 2);
  for (size_t i = 0; i < later.size(); ++i) {
    for (size_t j = i + 1; j < later.size(); ++j) ASSERT_TRUE(Apart(later[i], later[j])) << i << " and " << j;
    const std::string words = label(1000 + static_cast<int>(i));
    ASSERT_EQ(canvas.Draw(later[i]), canvas.Draw(own.Text(words, 24, false, nullptr, nullptr))) << words;
  }
}

class AtlasDrawTest : public testing_support::RuntimeFixture {};

// A scene of every kind of draw (a repeating backdrop, sprites scaled, mirrored, turned and
// tinted, images whole, cropped by a fill and as a pie, labels) gives the same picture to the
// byte from the atlas as from textures of their own, in far fewer texture switches.
TEST_F(AtlasDrawTest, ASceneIsTheSameToTheByteFromTheAtlasInFewerSwitches) {
  testing_support::OffscreenWindow window(*runtime, 480, 270);
  ASSERT_TRUE(window.ok());
  auto& renderer = runtime->System<rt::SdlRenderer>();
  rt::GameObject& cameraObject = Object("camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<rt::Camera>().orthographicSize = 3;
  auto sprite = [&](const char* name, rt::Vector3 at, float scale, float turnZ, bool mirror, float alpha) {
    rt::GameObject& o = Object(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale({scale, scale, 1});
    o.transform().SetEulerAngles({0, mirror ? 180.0f : 0.0f, turnZ});
    auto& s = o.AddComponent<rt::SpriteRenderer>();
    s.sprite = rt::SpriteLibrary::Get(name);
    s.color.a = alpha;
    s.sortingOrder = 1;
    return &s;
  };
  rt::SpriteRenderer* back = sprite("Background2", {0, 0, 5}, 1, 0, false, 1);
  back->sortingOrder = 0;
  back->tiled = true;
  back->size = {14, 6};
  back->material.mainTextureOffset = {0.37f, 0};
  sprite("archer_idle", {-2.13f, -0.71f, 0}, 0.93f, 0, false, 1);
  sprite("archer_aim", {-1.02f, -0.66f, 0}, 1.07f, 0, true, 1);
  sprite("arrow", {0.41f, 0.93f, 0}, 1.3f, 37, false, 1);
  sprite("arrow", {1.17f, 0.52f, 0}, 0.8f, -141, true, 0.6f);
  sprite("icon_coin", {2.33f, -1.27f, 0}, 0.71f, 0, false, 0.5f);
  sprite("fortress_1_0", {-3.6f, -0.9f, 0}, 0.55f, 0, false, 1);

  auto& canvas = Object("canvas").AddComponent<rt::Canvas>();
  auto widget = [&](rt::Vector2 at, rt::Vector2 size) -> rt::GameObject& {
    auto& rect = runtime->CreateObject("widget", &canvas.transform()).AddComponent<rt::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return rect.gameObject();
  };
  auto image = [&](rt::Vector2 at, rt::Vector2 size, const char* name, rt::Image::FillMethod method, float fill) {
    auto& img = widget(at, size).AddComponent<rt::Image>();
    img.sprite = name;
    img.type = fill < 1.0f ? rt::Image::Type::Filled : rt::Image::Type::Simple;
    img.fillMethod = method;
    img.SetFillAmount(fill);
  };
  image({10.3f, 200.6f}, {57, 57}, "icon_coin", rt::Image::FillMethod::Horizontal, 1.0f);
  image({80.5f, 200.2f}, {61, 43}, "icon", rt::Image::FillMethod::Horizontal, 0.63f);
  image({150, 200}, {48, 48}, "icon_boost", rt::Image::FillMethod::Vertical, 0.41f);
  image({210, 200}, {48, 48}, "icon_coin", rt::Image::FillMethod::Radial360, 0.3f);
  widget({270, 200}, {60, 30}).AddComponent<rt::Image>().color = {0.2f, 0.3f, 0.4f, 0.7f};
  float row = 150.0f;
  for (const char* words : {"326", "Level 10", "Drag to look along the field", "-43"}) {
    auto& label = widget({10, row}, {300, 36}).AddComponent<rt::Text>();
    label.text = words;
    // White labels and tinted ones (text of the sprites' pages), whole and fading.
    if (row < 100.0f) label.color = {1.0f, 0.85f, 0.2f, row < 50.0f ? 0.6f : 1.0f};
    row -= 40.0f;
  }

  const fs::path folder = fs::temp_directory_path() /
                          ("fortress-atlas-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(folder);
  struct Shot {
    testing_support::OffscreenWindow::Picture picture;
    int switches;
    int calls;
  };
  auto shoot = [&](rt::TextureCache::Packing packing, const char* name) {
    renderer.SetPacking(packing);
    // The plain rectangle from the atlas's white patch, as a GPU renderer draws it.
    renderer.textures()->UsePlainPatch(true);
    testing_support::OffscreenWindow::Picture picture = window.Shoot(folder / name);
    return Shot{std::move(picture), renderer.lastFrameStats().textureSwitches, renderer.lastFrameStats().drawCalls};
  };
  const Shot own = shoot(rt::TextureCache::Packing::OwnTextures, "own.png");
  const Shot atlas = shoot(rt::TextureCache::Packing::Atlas, "atlas.png");
  fs::remove_all(folder);
  ASSERT_TRUE(own.picture && atlas.picture);
  ASSERT_EQ(own.picture->h, atlas.picture->h);
  long long differ = 0;
  for (int y = 0; y < own.picture->h; ++y)
    differ += std::memcmp(static_cast<const Uint8*>(own.picture->pixels) + y * own.picture->pitch,
                          static_cast<const Uint8*>(atlas.picture->pixels) + y * atlas.picture->pitch,
                          static_cast<size_t>(own.picture->w) * 4) != 0;
  EXPECT_EQ(differ, 0) << "rows of the picture that differ";
  EXPECT_EQ(atlas.calls, own.calls);
  // From the clear to the backdrop, to the sprites' page (the plain rectangle in it), to the
  // pie's own texture and back, to the white labels' page and back for the tinted ones.
  EXPECT_EQ(atlas.switches, 6) << "own textures: " << own.switches;
  EXPECT_GE(own.switches, 14);
}

}  // namespace
