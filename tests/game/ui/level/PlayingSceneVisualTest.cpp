// The level scene drawn for real with SDL (offscreen when there is no display): its start
// panel, then its HUD with the fortress hit. The pictures are kept in the build folder
// (screenshots/playing-*.png) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "content/EnemyTemplates.h"
#include "content/PlayingScene.h"
#include "game/combat/BODYPART.h"
#include "game/combat/WEAPON_EFFECT.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"
#include "game/ui/level/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/OffscreenWindow.h"
#include "support/SlowSave.h"

namespace {

using testing_support::OffscreenWindow;
using Pixel = OffscreenWindow::Pixel;

class PlayingSceneVisual : public testing_support::FreshSaveFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok()) << "no window could be opened with driver " << SDL_getenv("SDL_VIDEODRIVER");
    content::EnemyTemplates::Register(runtime->templates());
    content::RegisterPlayingScene(*runtime);
    runtime->LoadScene(content::PlayingScene::kName);
  }

  OffscreenWindow::Picture Shoot(const std::string& name) {
    const auto folder = std::filesystem::path(FORTRESS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    return window.Shoot(folder / ("playing-" + name + ".png"));
  }
  static Pixel At(const OffscreenWindow::Picture& s, float x, float y) { return OffscreenWindow::At(s, x, y); }
  static bool Near(Pixel p, int r, int g, int b, int tolerance = 24) {
    return OffscreenWindow::Near(p, r, g, b, tolerance);
  }
  // Pixels of a yellowish gold (titles, stars, coins) in a box of the layout.
  static int GoldIn(const OffscreenWindow::Picture& s, float x0, float y0, float x1, float y1) {
    int count = 0;
    for (float y = y0; y < y1; y += 2)
      for (float x = x0; x < x1; x += 2) {
        const Pixel p = At(s, x, y);
        if (p.r > 200 && p.g > 160 && p.b < 110) ++count;
      }
    return count;
  }

  OffscreenWindow window{*runtime};
};

TEST_F(PlayingSceneVisual, ShowsTheStartPanelThenTheHudWithTheFortressHit) {
  Frames(2);
  OffscreenWindow::Picture start = Shoot("start");
  ASSERT_TRUE(start);
  EXPECT_GT(GoldIn(start, 340, 360, 940, 440), 300) << "the title of the start panel";

  Seconds(1.1f);
  auto* fortress = runtime->FindObjectOfType<TheFortrest>();
  ASSERT_NE(fortress, nullptr);
  fortress->TakeDamage(420.0f, {}, {}, nullptr, BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
  Seconds(0.3f);
  OffscreenWindow::Picture hud = Shoot("hud");
  ASSERT_TRUE(hud);
  // The sky of the backdrop high in the middle, between the HUD's groups.
  EXPECT_TRUE(Near(At(hud, 640, 520), 0x6f, 0xa8, 0xdb, 40));
  // The health bar's red fill at its left end; the level name's letters.
  EXPECT_TRUE(Near(At(hud, 110, 668), 0xe0, 0x52, 0x52, 30));
  // The fortress: stone where the sky would be, at its place on the left.
  const rt::Vector3 onScreen = rt::Camera::main()->WorldToScreenPoint(fortress->transform().position());
  const Pixel wall = At(hud, onScreen.x * 1280.0f / static_cast<float>(rt::Screen::width()),
                        onScreen.y * 720.0f / static_cast<float>(rt::Screen::height()) - 40.0f);
  EXPECT_FALSE(Near(wall, 0x6f, 0xa8, 0xdb, 40)) << wall.r << "," << wall.g << "," << wall.b;
  EXPECT_EQ(fortress->fortrestSprite->sprite->name, "fortress_1");
}

TEST_F(PlayingSceneVisual, DrawsThePausePanelAndTheVictoryPanelWithItsStars) {
  Seconds(1.1f);
  ASSERT_TRUE(MenuManager::Instance);
  MenuManager::Instance->Pause();
  OffscreenWindow::Picture paused = Shoot("pause");
  ASSERT_TRUE(paused);
  EXPECT_GT(GoldIn(paused, 500, 490, 780, 550), 200) << "the title of the pause panel";
  MenuManager::Instance->Pause();
  MenuManager::Instance->OpenHelper(true);
  OffscreenWindow::Picture help = Shoot("help");
  ASSERT_TRUE(help);
  EXPECT_GT(GoldIn(help, 420, 500, 860, 545), 200) << "the title of the help panel";
  MenuManager::Instance->OpenHelper(false);

  auto* fortress = runtime->FindObjectOfType<TheFortrest>();
  ASSERT_NE(fortress, nullptr);
  fortress->currentHealth = 0.6f * fortress->maxHealth;
  GameManager::Instance->Victory();
  Seconds(1.5f + 2.5f);
  OffscreenWindow::Picture won = Shoot("victory");
  ASSERT_TRUE(won);
  EXPECT_GT(GoldIn(won, 420, 340, 560, 440), 400) << "the first star";
  EXPECT_GT(GoldIn(won, 560, 350, 720, 480), 400) << "the second star";
  EXPECT_LT(GoldIn(won, 720, 340, 860, 440), 100) << "no third star at 60 %";
}

// While the level end's progress is on its way to the file, "SAVING..." shows on its plate
// under the result panel's frame, inside the screen and clear of the panel's buttons.
TEST_F(PlayingSceneVisual, TheResultPanelSaysSavingUnderItsFrame) {
  testing_support::SlowSave save;
  rt::Store::SetCurrent(&save);
  Seconds(1.1f);
  ASSERT_TRUE(GameManager::Instance);
  GameManager::Instance->Victory();
  Seconds(1.5f + 2.5f);
  OffscreenWindow::Picture saving = Shoot("victory-saving");
  ASSERT_TRUE(saving);
  // Cream letters on the dark plate, 20 to 72 pixels up from the screen's bottom edge.
  int letters = 0;
  int plate = 0;
  for (float y = 24; y < 68; y += 2)
    for (float x = 520; x < 760; x += 2) {
      const Pixel p = At(saving, x, y);
      if (p.r > 200 && p.g > 190 && p.b > 150) ++letters;
      if (p.r < 60 && p.g < 60 && p.b < 70) ++plate;
    }
  EXPECT_GT(letters, 150) << "the label's letters";
  EXPECT_GT(plate, 600) << "its plate";
  save.saving = false;
  Frames(1);
  OffscreenWindow::Picture saved = Shoot("victory-saved");
  ASSERT_TRUE(saved);
  int left = 0;
  for (float y = 24; y < 68; y += 2)
    for (float x = 520; x < 760; x += 2) {
      const Pixel p = At(saved, x, y);
      if (p.r > 200 && p.g > 190 && p.b > 150) ++left;
    }
  EXPECT_LT(left, letters / 4) << "gone once saved";
  rt::Store::SetCurrent(&store);
}

// A view taller than the backdrop shows the camera's clear colour above the picture: it is
// the sky of the level's own world, so no band of another colour shows over the desert or
// the night.
TEST_F(PlayingSceneVisual, AboveTheBackdropTheSkyGoesOnInTheWorldsOwnColour) {
  for (const int level : {1, 11, 21}) {
    SCOPED_TRACE("level " + std::to_string(level));
    GlobalValue::Run().levelPlaying = level;
    runtime->LoadScene(content::PlayingScene::kName);
    Frames(2);
    // Half again as much height as the backdrop shows: its top edge comes well down the screen.
    rt::Camera::main()->orthographicSize = 8.0f;
    Frames(1);
    OffscreenWindow::Picture tall = Shoot("tall-level" + std::to_string(level));
    ASSERT_TRUE(tall);
    int same = 0;
    // The picture's top edge is 5.3 units over the middle: 598 pixels up. Right of the HUD's
    // coin panels, under its top row.
    for (float x = 460; x < 1280; x += 150) {
      const Pixel above = At(tall, x, 712);
      const Pixel inside = At(tall, x, 585);
      if (Near(above, inside.r, inside.g, inside.b, 10)) ++same;
    }
    EXPECT_GE(same, 5) << "of 6 places, the sky above the picture matches the picture's own";
  }
  GlobalValue::Run().levelPlaying = 1;
}

}  // namespace
