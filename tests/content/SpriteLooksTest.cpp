// Friend and foe, and the archer types among themselves, are told apart by their drawings:
// no enemy wears the player's green, and each archer type's hood and emblem read apart even
// without colour (a player who cannot tell the hues, a dim screen in the sun).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;

struct Hsv {
  float h, s, v;
};

Hsv ToHsv(float r, float g, float b) {
  const float hi = std::max({r, g, b});
  const float lo = std::min({r, g, b});
  const float d = hi - lo;
  float h = 0.0f;
  if (d > 0.0f) {
    if (hi == r) h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
    else if (hi == g) h = 60.0f * ((b - r) / d + 2.0f);
    else h = 60.0f * ((r - g) / d + 4.0f);
  }
  return {h, hi > 0.0f ? d / hi : 0.0f, hi};
}

TEST(SpriteLooksTest, NoEnemyWearsThePlayersGreen) {
  const std::regex colour("#([0-9a-fA-F]{6})\\b");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(FORTRESS_ASSET_DIR) / "sprites" / "enemies")) {
    if (entry.path().extension() != ".svg") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    for (std::sregex_iterator it(svg.begin(), svg.end(), colour), end; it != end; ++it) {
      const unsigned long rgb = std::stoul((*it)[1].str(), nullptr, 16);
      const Hsv c = ToHsv(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                          static_cast<float>(rgb & 0xff) / 255.0f);
      EXPECT_FALSE(c.h >= 75.0f && c.h <= 165.0f && c.s >= 0.3f && c.v >= 0.25f)
          << entry.path().filename() << " wears green " << (*it)[0];
    }
  }
  EXPECT_GT(files, 50);
}

// The four looks drawn as the game draws them, in grey: the hoods differ in lightness, and the
// chests (where the emblems are) differ in their pattern.
TEST(SpriteLooksTest, TheArcherTypesReadApartInGrey) {
  constexpr int kW = 90, kH = 120;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  std::vector<std::vector<float>> greys;
  {
    rt::TextureCache textures(renderer);
    for (const char* look : {"archer", "archer_poison", "archer_freeze", "archer_double"}) {
      const rt::TextureCache::Region picture = textures.Sprite(std::string(look) + "_idle", kW, kH);
      ASSERT_TRUE(picture) << look;
      const SDL_Rect source{picture.x, picture.y, picture.width, picture.height};
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, picture.texture, &source, nullptr);
      SDL_RenderPresent(renderer);
      std::vector<float> grey(static_cast<size_t>(kW * kH));
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
          grey[static_cast<size_t>(y * kW + x)] = (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
        }
      greys.push_back(std::move(grey));
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);

  const auto at = [&](size_t look, int x, int y) { return greys[look][static_cast<size_t>(y * kW + x)]; };
  for (size_t a = 0; a < greys.size(); ++a)
    for (size_t b = a + 1; b < greys.size(); ++b) {
      EXPECT_GT(std::fabs(at(a, 48, 18) - at(b, 48, 18)), 0.1f) << "hoods of looks " << a << " and " << b;
      float chest = 0.0f;
      for (int y = 54; y < 71; ++y)
        for (int x = 37; x < 54; ++x) chest += std::fabs(at(a, x, y) - at(b, x, y));
      EXPECT_GT(chest / (17.0f * 17.0f), 0.05f) << "emblems of looks " << a << " and " << b;
    }
}

}  // namespace
