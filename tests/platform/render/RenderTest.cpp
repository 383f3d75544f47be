#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawStats.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/OffscreenWindow.h"
#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RuntimeFixture;

class RenderTest : public RuntimeFixture {
 protected:
  // The size is half the height of the view in world units: 5 shows 10 units from bottom to top.
  rt::Camera& MakeCamera(rt::Vector3 at, float size, const char* tag = "MainCamera") {
    rt::GameObject& o = Object("camera");
    o.tag = tag;
    o.transform().SetPosition(at);
    auto& cam = o.AddComponent<rt::Camera>();
    cam.orthographicSize = size;
    return cam;
  }
};

TEST_F(RenderTest, TheProjectionFollowsTheScreenSizeWithTheOriginAtTheBottomLeft) {
  rt::Camera& cam = MakeCamera({10, 2, -10}, 5);
  struct Case {
    int w, h;
    rt::Vector3 world;
    rt::Vector2 pixels;
  };
  // 720 pixels show 10 units: 72 per unit; 1080 show 10: 108 per unit.
  for (const Case& c : {Case{1280, 720, {10, 2, 0}, {640, 360}}, Case{1280, 720, {11, 3, 0}, {712, 432}},
                        Case{1280, 720, {5, -3, 0}, {280, 0}}, Case{1920, 1080, {11, 1, 0}, {1068, 432}}}) {
    // The camera is not told of the new size, so it has to use the current one. At 1280 by 720 the
    // point (11, 3) is one unit right of and above the camera at (10, 2): 640 + 72 = 712 and 360 +
    // 72 = 432.
    rt::Screen::SetResolution(c.w, c.h);
    rt::Vector3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.pixels.x, 1e-3f) << c.w;
    EXPECT_NEAR(s.y, c.pixels.y, 1e-3f) << c.w;
    // Feeding the computed pixels back checks that the two conversions undo each other.
    rt::Vector3 back = cam.ScreenToWorldPoint({s.x, s.y, 0});
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
}

TEST_F(RenderTest, TheMainCameraIsTheTaggedOneAndFollowsItsObjectsState) {
  // Made first and left untagged, so taking simply the first camera would fail the test.
  MakeCamera({0, 0, 0}, 5, "Untagged");
  rt::Camera& tagged = MakeCamera({1, 0, 0}, 5);
  EXPECT_EQ(rt::Camera::main(), &tagged);
  tagged.gameObject().SetActive(false);
  // Compares with "not this one" rather than null, which leaves open whether another camera steps
  // in.
  EXPECT_NE(rt::Camera::main(), &tagged);
  tagged.gameObject().SetActive(true);
  EXPECT_EQ(rt::Camera::main(), &tagged);
  runtime->Destroy(tagged.gameObject());
  // Compares the address alone; the destroyed camera is not read.
  EXPECT_NE(rt::Camera::main(), &tagged);
}

TEST_F(RenderTest, SpritesTakeTheirSizeFromTheSvgAndAMissingOneWarnsOnce) {
  fs::path folder = fs::temp_directory_path() / ("fortress-sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(folder / "sprites");
  std::ofstream(folder / "sprites" / "sized.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="250" height="50"></svg>)";
  // Has no width or height, so the size must come from the viewBox.
  std::ofstream(folder / "sprites" / "boxed.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 80"></svg>)";
  rt::Assets::UseFolder(folder);
  rt::SpriteLibrary::Clear();

  rt::SpriteRef sized = rt::SpriteLibrary::Get("sized");
  ASSERT_TRUE(sized);
  // 250 pixels make 2.5 units, so a unit is 100 pixels.
  EXPECT_FLOAT_EQ(sized->worldSize().x, 2.5f);
  EXPECT_FLOAT_EQ(sized->worldSize().y, 0.5f);
  rt::SpriteRef boxed = rt::SpriteLibrary::Get("boxed");
  ASSERT_TRUE(boxed);
  EXPECT_FLOAT_EQ(boxed->pixelSize.y, 80.0f);

  EXPECT_FALSE(rt::SpriteLibrary::Get("nothing"));
  // A repeated miss still gives no sprite but adds no second warning.
  EXPECT_FALSE(rt::SpriteLibrary::Get("nothing"));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning), 1);

  auto& renderer = Object("sprite").AddComponent<rt::SpriteRenderer>();
  renderer.sprite = sized;
  EXPECT_FLOAT_EQ(renderer.drawSize().x, 2.5f);
  // A size set on the renderer wins over the sprite's own, used until then.
  renderer.size = {4, 1};
  EXPECT_FLOAT_EQ(renderer.drawSize().x, 4.0f);

  rt::Assets::UseFolder(FORTRESS_ASSET_DIR);
  rt::SpriteLibrary::Clear();
  fs::remove_all(folder);
}

// A frame's counts: each call counts, a change of texture between two calls is a switch (a
// run of one texture is one batch), and only what lies on the screen is filled, a pie's share
// of its rectangle.
TEST(DrawStats, CountsCallsSwitchesAndThePixelsOnTheScreen) {
  rt::DrawStats stats;
  stats.Begin(100, 50);
  int a = 0;
  int b = 0;
  struct Call {
    const void* texture;
    float x, y, w, h, coverage;
    double pixels;  // filled by this call
  };
  const Call calls[] = {
      {nullptr, 0, 0, 100, 50, 1.0f, 5000},  // the clear
      {&a, -10, -10, 20, 20, 1.0f, 100},      // a corner on the screen
      {&a, 90, 40, 20, 20, 1.0f, 100},        // the opposite corner, same texture: no switch
      {&b, 200, 0, 10, 10, 1.0f, 0},          // off the screen: a call, a switch, no pixel
      {&b, 0, 0, 10, 10, 0.25f, 25},          // a quarter pie
      {&a, 0, 0, 100, 50, 1.0f, 5000},
  };
  double pixels = 0.0;
  for (const Call& c : calls) {
    stats.Count(c.texture, c.x, c.y, c.w, c.h, c.coverage);
    pixels += c.pixels;
  }
  EXPECT_EQ(stats.drawCalls, 6);
  EXPECT_EQ(stats.textureSwitches, 3) << "clear to a, a to b, b to a";
  EXPECT_DOUBLE_EQ(stats.pixelsFilled, pixels);
  EXPECT_DOUBLE_EQ(stats.screens(), pixels / 5000.0);
  stats.Begin(100, 50);
  EXPECT_EQ(stats.drawCalls, 0);
  EXPECT_EQ(stats.textureSwitches, 0);
  EXPECT_DOUBLE_EQ(stats.screens(), 0.0);
}

}  // namespace

namespace {

// A screen at rest costs no drawing: a frame that shows what the last presented one showed is
// neither drawn nor presented, and any change to what is seen (a sprite moved, tinted or hidden,
// a label's words, a widget's place, the screen's size) draws and presents the next one.
TEST_F(RenderTest, AFrameThatShowsNothingNewIsNeitherDrawnNorPresented) {
  testing_support::OffscreenWindow window(*runtime, 320, 180);
  ASSERT_TRUE(window.ok()) << "no window could be opened with driver " << SDL_getenv("SDL_VIDEODRIVER");
  auto& renderer = runtime->System<rt::SdlRenderer>();
  MakeCamera({0, 0, -10}, 5);
  auto& sprite = Object("sprite").AddComponent<rt::SpriteRenderer>();
  sprite.sprite = rt::SpriteLibrary::Get("icon");
  ASSERT_TRUE(sprite.sprite);
  auto& canvas = Object("canvas").AddComponent<rt::Canvas>();
  auto& rect = runtime->CreateObject("label", &canvas.transform()).AddComponent<rt::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {200, 40};
  auto& label = rect.gameObject().AddComponent<rt::Text>();
  label.text = "PLAY";

  struct Step {
    const char* what;
    std::function<void()> change;
    bool presented;
  };
  const Step steps[] = {
      {"the first frame", [] {}, true},
      {"nothing changed", [] {}, false},
      {"still nothing", [] {}, false},
      {"the sprite moved", [&] { sprite.transform().SetPosition({0.01f, 0, 0}); }, true},
      {"at rest again", [] {}, false},
      {"the sprite tinted", [&] { sprite.color.a = 0.5f; }, true},
      {"the label's words", [&] { label.text = "PLAY!"; }, true},
      {"the label moved", [&] { rect.anchoredPosition = {1, 0}; }, true},
      {"at rest", [] {}, false},
      {"the sprite hidden", [&] { sprite.gameObject().SetActive(false); }, true},
      {"a redraw asked for", [&] { renderer.RequestRedraw(); }, true},
      {"the screen resized", [] { rt::Screen::SetResolution(300, 180); }, true},
      {"at rest at last", [] {}, false},
  };
  long long presented = renderer.framesPresented();
  for (const Step& step : steps) {
    step.change();
    runtime->RunFrames(1);
    EXPECT_EQ(renderer.lastFramePresented(), step.presented) << step.what;
    presented += step.presented ? 1 : 0;
  }
  EXPECT_EQ(renderer.framesPresented(), presented);
  // Under a cap of 30 a second, of frames 1/60 s apart that each show something new every
  // other one is drawn; a screenshot is never held back by it; at rest nothing is drawn.
  sprite.gameObject().SetActive(true);
  renderer.SetDrawRateCap(30);
  std::vector<bool> drawn;
  for (int i = 0; i < 8; ++i) {
    sprite.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    runtime->RunFrames(1);
    drawn.push_back(renderer.lastFramePresented());
    EXPECT_FALSE(renderer.lastFrameAtRest());
  }
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), 4);
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "frame " << i;
  runtime->RunFrames(2);
  EXPECT_TRUE(renderer.lastFrameAtRest());
  renderer.SetDrawRateCap(0);
  // A screenshot asked for at rest is taken all the same.
  fs::path shot = fs::temp_directory_path() / ("fortress-rest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
  EXPECT_TRUE(window.Shoot(shot));
  EXPECT_TRUE(renderer.lastFramePresented());
  fs::remove(shot);
}

}  // namespace
