// The demo scene drawn for real with SDL (offscreen when there is no display), saved as a
// PNG and checked at known spots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "content/DemoScene.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Text.h"
#include "support/RuntimeFixture.h"

namespace {

struct Pixel {
  int r, g, b;
};

class DemoSceneVisual : public testing_support::RuntimeFixture {
 protected:
  void SetUp() override {
    rt::Window::Options options;
    options.hidden = true;
    window = rt::Window::Open(options);
    ASSERT_NE(window, nullptr) << "no window could be opened with driver " << SDL_getenv("SDL_VIDEODRIVER");
    renderer = &runtime->System<rt::SdlRenderer>();
    renderer->SetTarget(window->sdlRenderer());
    content::DemoScene::Register(*runtime);
    runtime->LoadScene(content::DemoScene::kName);
  }
  void TearDown() override {
    if (renderer) renderer->SetTarget(nullptr);
    window.reset();
  }

  // Saves the next frame and reads it back.
  SDL_Surface* Shoot(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("fortress-" + name + "-" + std::to_string(::getpid()) + ".png");
    renderer->RequestScreenshot(path.string());
    Frames(1);
    EXPECT_TRUE(renderer->screenshotDone());
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    std::filesystem::remove(path);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
  }

  // Pixel at (x, y) with the origin at the bottom-left, as the interface measures.
  static Pixel At(SDL_Surface* s, int x, int y) {
    int row = s->h - 1 - y;
    auto* p = static_cast<Uint8*>(s->pixels) + row * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  static bool Near(Pixel p, float r, float g, float b) {
    auto close = [](int v, float want) { return std::abs(v - static_cast<int>(std::lround(want * 255))) <= 12; };
    return close(p.r, r) && close(p.g, g) && close(p.b, b);
  }

  std::unique_ptr<rt::Window> window;
  rt::SdlRenderer* renderer = nullptr;
};

TEST_F(DemoSceneVisual, DrawsTheBackgroundTheButtonAndTheText) {
  Frames(2);
  SDL_Surface* shot = Shoot("demo");
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, rt::Screen::width());
  ASSERT_EQ(shot->h, rt::Screen::height());
  float sx = static_cast<float>(shot->w) / 1280.0f;
  float sy = static_cast<float>(shot->h) / 720.0f;

  // The camera's background away from everything.
  EXPECT_TRUE(Near(At(shot, static_cast<int>(30 * sx), static_cast<int>(360 * sy)), 0.16f, 0.22f, 0.33f));
  // The button (centre 640+200, 360+40, 320 x 110), away from its caption.
  EXPECT_TRUE(Near(At(shot, static_cast<int>(700 * sx), static_cast<int>(360 * sy)), 0.89f, 0.34f, 0.18f));
  // The label's letters: bright pixels inside its box at the top, none of them background.
  int bright = 0;
  for (int y = static_cast<int>(600 * sy); y < static_cast<int>(670 * sy); ++y)
    for (int x = static_cast<int>(200 * sx); x < static_cast<int>(1080 * sx); ++x) {
      Pixel p = At(shot, x, y);
      if (p.r > 200 && p.g > 190) ++bright;
    }
  EXPECT_GT(bright, 500) << "the label's text was not drawn";
  // The slider's fill at its left end and the track at its right end.
  EXPECT_TRUE(Near(At(shot, static_cast<int>(320 * sx), static_cast<int>(120 * sy)), 0.35f, 0.8f, 0.45f));
  EXPECT_TRUE(Near(At(shot, static_cast<int>(960 * sx), static_cast<int>(120 * sy)), 0.1f, 0.12f, 0.18f));
  SDL_FreeSurface(shot);
}

TEST_F(DemoSceneVisual, ClickingTheButtonChangesTheText) {
  Frames(1);
  runtime->SetInputSource(&input);
  float sx = static_cast<float>(rt::Screen::width()) / 1280.0f;
  float sy = static_cast<float>(rt::Screen::height()) / 720.0f;
  input.Click({840 * sx, 400 * sy});
  Frames(3);
  rt::GameObject* label = runtime->FindObject("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<rt::Text>()->text, std::string(content::DemoScene::kClickedText) + " (1)");
}

}  // namespace
