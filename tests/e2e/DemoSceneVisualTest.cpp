// The demo scene drawn for real with SDL, saved as a PNG and checked at known spots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/DemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/Text.h"
#include "support/OffscreenWindow.h"
#include "support/RuntimeFixture.h"

namespace {

using testing_support::OffscreenWindow;

class DemoSceneVisual : public testing_support::RuntimeFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok()) << "no window could be opened with driver " << SDL_getenv("SDL_VIDEODRIVER");
    content::DemoScene::Register(*runtime);
    runtime->LoadScene(content::DemoScene::kName);
  }

  OffscreenWindow window{*runtime};
};

TEST_F(DemoSceneVisual, DrawsTheBackgroundTheButtonAndTheText) {
  Frames(2);
  const auto path = std::filesystem::path(FORTRESS_BINARY_DIR) / "screenshots" / "demo.png";
  std::filesystem::create_directories(path.parent_path());
  OffscreenWindow::Picture shot = window.Shoot(path);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->w, rt::Screen::width());
  ASSERT_EQ(shot->h, rt::Screen::height());

  // The camera's background away from everything; the button (centre 840, 400, 320 x 110)
  // away from its caption; the slider's fill at its left end and its track at the right.
  EXPECT_TRUE(OffscreenWindow::Near(OffscreenWindow::At(shot, 30, 360), 41, 56, 84, 12));
  EXPECT_TRUE(OffscreenWindow::Near(OffscreenWindow::At(shot, 700, 360), 227, 87, 46, 12));
  EXPECT_TRUE(OffscreenWindow::Near(OffscreenWindow::At(shot, 320, 120), 89, 204, 115, 12));
  EXPECT_TRUE(OffscreenWindow::Near(OffscreenWindow::At(shot, 960, 120), 26, 31, 46, 12));
  // The label's letters: bright pixels inside its box at the top.
  int bright = 0;
  for (float y = 600; y < 670; y += 1)
    for (float x = 200; x < 1080; x += 1) {
      OffscreenWindow::Pixel p = OffscreenWindow::At(shot, x, y);
      if (p.r > 200 && p.g > 190) ++bright;
    }
  EXPECT_GT(bright, 500) << "the label's text was not drawn";
}

TEST_F(DemoSceneVisual, ClickingTheButtonChangesTheText) {
  Frames(1);
  float sx = static_cast<float>(rt::Screen::width()) / 1280.0f;
  float sy = static_cast<float>(rt::Screen::height()) / 720.0f;
  input.Click({840 * sx, 400 * sy});
  Frames(3);
  rt::GameObject* label = runtime->FindObject("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<rt::Text>()->text, std::string(content::DemoScene::kClickedText) + " (1)");
}

}  // namespace
