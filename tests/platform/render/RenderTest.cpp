/*
 * Checks the camera's projection, the choice of the main camera, and how sprites get their size
 * from SVG files. Cameras and renderers are attached to objects of the shared runtime fixture, and
 * the tests then read back what they compute. Screen size, asset folder and sprite library are
 * process-wide: the sprite test points the assets at a folder of its own, clears the library so
 * that names are looked up there, and puts both back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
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

}  // namespace
