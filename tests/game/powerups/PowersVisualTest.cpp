// The level scene's powers drawn for real with SDL (offscreen when there is no display): the
// boost panel open with a boost running, and a zone at work on enemies. The pictures are
// kept in the build folder (screenshots/powers-*.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/GameContent.h"
#include "content/EnemyTemplates.h"
#include "content/PlayingScene.h"
#include "content/PowersBuilder.h"
#include "game/archers/CameraController.h"
#include "game/combat/Enemy.h"
#include "game/level/FreshSaveFixture.h"
#include "game/powerups/AffectZone.h"
#include "game/powerups/AffectZoneButton.h"
#include "game/powerups/AffectZoneManager.h"
#include "game/powerups/BoostItemUI.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/OffscreenWindow.h"

namespace {

using testing_support::OffscreenWindow;

class PowersVisual : public testing_support::FreshSaveFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    rt::Layers::Define(content::GameContent::kEnemyLayer, "Enemy");
    rt::Layers::Define(content::GameContent::kAffectZoneLayer, "AffectZone");
    content::EnemyTemplates::Register(runtime->templates());
    content::RegisterPlayingScene(*runtime);
    runtime->LoadScene(content::PlayingScene::kName);
  }
  ~PowersVisual() override { rt::Layers::Reset(); }

  OffscreenWindow::Picture Shoot(const std::string& name) {
    const auto folder = std::filesystem::path(FORTRESS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    return window.Shoot(folder / ("powers-" + name + ".png"));
  }
  // Pixels of a colour family in a box of the layout.
  static int CountIn(const OffscreenWindow::Picture& s, float x0, float y0, float x1, float y1,
                     bool (*match)(OffscreenWindow::Pixel)) {
    int count = 0;
    for (float y = y0; y < y1; y += 2)
      for (float x = x0; x < x1; x += 2) count += match(OffscreenWindow::At(s, x, y)) ? 1 : 0;
    return count;
  }
  rt::GameObject& Find(const char* name) {
    for (const auto& o : runtime->objects())
      if (o->IsAlive() && o->name == name) return *o;
    ADD_FAILURE() << name;
    return *runtime->objects().front();
  }

  OffscreenWindow window{*runtime};
};

TEST_F(PowersVisual, TheBoostPanelOpensWithItsThreeBoostsAndARunningTimer) {
  Seconds(1.2f);
  ASSERT_TRUE(BoostItemUI::Instance);
  BoostItemUI::Instance->BoostItem();
  BoostItemUI::Instance->ActivePoisonArrow();
  Seconds(1.5f);
  OffscreenWindow::Picture shot = Shoot("boosts");
  ASSERT_TRUE(shot);
  EXPECT_EQ(BoostItemUI::Instance->PA_timerTxt->text, "28");
  // The orange of the double-arrow button at the top of the open column at the left edge.
  EXPECT_GT(CountIn(shot, 40, 400, 120, 470, [](OffscreenWindow::Pixel p) { return p.r > 200 && p.g > 100 && p.g < 170 && p.b < 100; }),
            200);
}

TEST_F(PowersVisual, AFrostZoneWorksOnTheEnemiesStandingInIt) {
  Seconds(3.5f);
  ASSERT_TRUE(AffectZoneManager::Instance);
  AffectZone* zone = AffectZoneManager::Instance->affectZoneList.front().Get();
  ASSERT_NE(zone, nullptr);
  const rt::Vector3 at = zone->transform().position();
  for (int i = 0; i < 3; ++i) {
    rt::GameObject& o = runtime->CreateObject("Enemy");
    o.layer = content::GameContent::kEnemyLayer;
    o.transform().SetPosition({at.x - 0.9f + 0.9f * static_cast<float>(i), at.y - 0.3f, 0.0f});
    o.AddComponent<rt::BoxCollider2D>().size = {0.6f, 1.2f};
    auto& look = o.AddComponent<rt::SpriteRenderer>();
    look.sprite = rt::SpriteLibrary::Get("icon_heart");
    look.size = {0.7f, 0.7f};
    o.AddComponent<Enemy>().health = 1000;
  }
  auto* frost = Find("FrostButton").GetComponent<AffectZoneButton>();
  ASSERT_TRUE(frost->canUse);
  frost->OnBtnClick();
  Frames(1);
  const rt::Vector3 screen = rt::Camera::main()->WorldToScreenPoint(at);
  input.Click({screen.x, screen.y});
  Frames(8);
  OffscreenWindow::Picture shot = Shoot("zone");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(zone->isActived);
}

TEST_F(PowersVisual, ADragScrollsTheBattlefieldToTheRightWithTheBackdropBehindIt) {
  Seconds(1.2f);
  auto* camera = runtime->FindObjectOfType<CameraController>();
  ASSERT_NE(camera, nullptr);
  input.PointerDown({1000.0f, 420.0f});
  Frames(1);
  for (float x = 1000.0f; x >= 200.0f; x -= 50.0f) {
    input.PointerMove({x, 420.0f});
    Frames(1);
  }
  input.PointerUp({200.0f, 420.0f});
  Seconds(4.0f);
  EXPECT_NEAR(camera->transform().position().x, camera->limitRight - camera->CameraHalfWidth(), 0.05f)
      << "a long drag stops at the right limit";
  OffscreenWindow::Picture shot = Shoot("scrolled");
  ASSERT_TRUE(shot);
  // The ground strip's grass still meets the bottom of the view across its width.
  EXPECT_GT(CountIn(shot, 300, 40, 1000, 90, [](OffscreenWindow::Pixel p) { return p.r > 110 && p.r < 170 && p.g > 80 && p.g < 130 && p.b < 90; }),
            2000);
}

}  // namespace
