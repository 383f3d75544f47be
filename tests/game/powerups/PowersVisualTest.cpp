// The level scene's powers drawn for real with SDL (offscreen when there is no display): the
// boost panel open with a boost running, archers placed by taps, a zone at work on enemies and
// the field scrolled, at 1280 x 720 and at a phone's shape. The pictures are kept in the build
// folder (screenshots/powers-*.png) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/ArcherTemplates.h"
#include "content/GameContent.h"
#include "content/EnemyTemplates.h"
#include "content/PlayingScene.h"
#include "content/PowersBuilder.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CameraController.h"
#include "game/archers/CharacterManager.h"
#include "game/archers/Player_Archer.h"
#include "game/level/GameManager.h"
#include "game/combat/Enemy.h"
#include "game/level/FreshSaveFixture.h"
#include "game/level/TheFortrest.h"
#include "game/powerups/AffectZone.h"
#include "game/powerups/AffectZoneButton.h"
#include "game/powerups/AffectZoneManager.h"
#include "game/powerups/BoostItemUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/OffscreenWindow.h"

namespace {

using testing_support::OffscreenWindow;

// The level scene drawn in a window of W x H pixels; pictures are named with `suffix`.
template <int W, int H>
class PowersVisualAt : public testing_support::FreshSaveFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    using content::GameContent;
    for (auto [layer, name] : {std::pair{GameContent::kGroundLayer, "Ground"}, {GameContent::kPlayerLayer, "Player"},
                               {GameContent::kEnemyLayer, "Enemy"}, {GameContent::kAffectZoneLayer, "AffectZone"},
                               {GameContent::kArrowLayer, "Arrow"}, {GameContent::kEnemyShotLayer, "EnemyShot"},
                               {GameContent::kBarrierLayer, "Barrier"}})
      rt::Layers::Define(layer, name);
    content::EnemyTemplates::Register(runtime->templates());
    content::ArcherTemplates::Register(runtime->templates());
    content::RegisterPlayingScene(*runtime);
    runtime->LoadScene(content::PlayingScene::kName);
  }
  ~PowersVisualAt() override { rt::Layers::Reset(); }

  OffscreenWindow::Picture Shoot(const std::string& name) {
    const auto folder = std::filesystem::path(FORTRESS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string suffix = W == 1280 ? "" : "-" + std::to_string(W) + "x" + std::to_string(H);
    return window.Shoot(folder / ("powers-" + name + suffix + ".png"));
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

  /// The boost panel opened and a poison boost running for 1.5 s.
  OffscreenWindow::Picture BoostsShown() {
    Seconds(1.2f);
    if (!BoostItemUI::Instance) return nullptr;
    BoostItemUI::Instance->BoostItem();
    BoostItemUI::Instance->ActivePoisonArrow();
    Seconds(1.5f);
    return Shoot("boosts");
  }

  /// Runs `frames` frames at four times the speed, or until `done`: fewer frames drawn while
  /// waiting for the level to get somewhere.
  template <class Done>
  void FastForward(int frames, Done done) {
    rt::Time::SetTimeScale(4.0f);
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    rt::Time::SetTimeScale(1.0f);
  }

  /// A tap at a world point.
  void TapWorld(rt::Vector3 at) {
    const rt::Vector3 screen = rt::Camera::main()->WorldToScreenPoint(at);
    input.Click({screen.x, screen.y});
    Frames(2);
  }

  /// The wall slot filled and its archer upgraded once, and a bought archer put on the first
  /// spawn point, each by a tap as a player makes it.
  OffscreenWindow::Picture ArchersPlaced(AddAndUpgradePlayer*& slot, int& bought) {
    FastForward(55, [] { return false; });  // 3.7 s: past the start panel and the buttons' first wait
    slot = runtime->FindObjectOfType<AddAndUpgradePlayer>();
    if (slot == nullptr || !CharacterManager::Instance) return nullptr;
    GameManager::Instance->currentExp = 1000;
    const rt::Vector3 at = slot->transform().position();
    TapWorld(at);
    TapWorld(at);
    auto* buy = runtime->FindObjectOfType<BuyCharacterBtn>();
    if (buy == nullptr) return nullptr;
    buy->OnBtnClick();
    TapWorld(CharacterManager::Instance->spawnPoints.front()->transform().position());
    Seconds(1.5f);
    bought = buy->numberCharacterAlive();
    return Shoot("archers");
  }

  /// A frost zone cast by taps on the middle slot once two of the first enemies walk in it,
  /// a few frames into its work.
  OffscreenWindow::Picture ZoneOnEnemies(AffectZone*& zone) {
    if (!AffectZoneManager::Instance || AffectZoneManager::Instance->affectZoneList.size() < 2) return nullptr;
    zone = AffectZoneManager::Instance->affectZoneList[1].Get();
    const rt::Vector3 at = zone->transform().position();
    const float halfWidth = static_cast<rt::Vector2>(zone->GetComponent<rt::BoxCollider2D>()->size).x * 0.5f;
    auto entered = [&] {
      int inside = 0;
      for (const Enemy* enemy : runtime->FindObjectsOfType<Enemy>())
        if (enemy->gameObject().layer == content::GameContent::kEnemyLayer &&
            std::fabs(enemy->transform().position().x - at.x) < halfWidth * 0.7f)
          ++inside;
      return inside >= 2;
    };
    FastForward(20 * 15, entered);
    auto* frost = Find("FrostButton").template GetComponent<AffectZoneButton>();
    if (!frost->canUse) return nullptr;
    frost->OnBtnClick();
    Frames(1);
    TapWorld(at);
    Frames(6);
    return Shoot("zone");
  }

  /// A long drag from the right of the screen to its left, and the camera settled.
  OffscreenWindow::Picture Scrolled(CameraController*& camera) {
    Seconds(1.2f);
    camera = runtime->FindObjectOfType<CameraController>();
    if (camera == nullptr) return nullptr;
    const float y = 0.6f * H;
    input.PointerDown({0.8f * W, y});
    Frames(1);
    for (float x = 0.8f * W; x >= 0.15f * W; x -= 0.04f * W) {
      input.PointerMove({x, y});
      Frames(1);
    }
    input.PointerUp({0.15f * W, y});
    Seconds(4.0f);
    return Shoot("scrolled");
  }

  OffscreenWindow window{*runtime, W, H};
};

using PowersVisual = PowersVisualAt<1280, 720>;
// A phone held sideways (19.5 : 9).
using PowersVisualPhone = PowersVisualAt<1170, 540>;

TEST_F(PowersVisual, TheBoostPanelOpensWithItsThreeBoostsAndARunningTimer) {
  OffscreenWindow::Picture shot = BoostsShown();
  ASSERT_TRUE(shot);
  EXPECT_EQ(BoostItemUI::Instance->PA_timerTxt->text, "28");
  // The orange of the double-arrow button at the top of the open column at the left edge.
  EXPECT_GT(CountIn(shot, 40, 400, 120, 470, [](OffscreenWindow::Pixel p) { return p.r > 200 && p.g > 100 && p.g < 170 && p.b < 100; }),
            200);
}

TEST_F(PowersVisual, AFrostZoneWorksOnTheEnemiesWalkingThroughIt) {
  AffectZone* zone = nullptr;
  OffscreenWindow::Picture shot = ZoneOnEnemies(zone);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(zone->isActived);
  EXPECT_FALSE(rt::Log::Contains("hasn't been preloaded")) << "the spells' effects come from the level's pool";
}

TEST_F(PowersVisual, ADragScrollsTheBattlefieldToTheRightWithTheBackdropBehindIt) {
  CameraController* camera = nullptr;
  OffscreenWindow::Picture shot = Scrolled(camera);
  ASSERT_TRUE(shot);
  EXPECT_NEAR(camera->transform().position().x, camera->limitRight - camera->CameraHalfWidth(), 0.05f)
      << "a long drag stops at the right limit";
  // The ground strip's grass still meets the bottom of the view across its width.
  EXPECT_GT(CountIn(shot, 300, 40, 1000, 90, [](OffscreenWindow::Pixel p) { return p.r > 110 && p.r < 170 && p.g > 80 && p.g < 130 && p.b < 90; }),
            2000);
}

TEST_F(PowersVisual, ArchersArePlacedOnTheWallAndInFrontOfTheFortressByTaps) {
  AddAndUpgradePlayer* slot = nullptr;
  int bought = 0;
  OffscreenWindow::Picture shot = ArchersPlaced(slot, bought);
  ASSERT_TRUE(shot);
  EXPECT_EQ(slot->currentPlayer, 1) << "filled, then upgraded once";
  EXPECT_EQ(bought, 1);
  EXPECT_GT(slot->Players[1]->transform().position().y, slot->transform().position().y - 0.5f)
      << "the slot's archer stands on the wall";
}

// The archers on the wall stand still when the level is lost, where they stood: every picture
// of the fortress, of every wall level and the destroyed ones too, has stone under their feet,
// so none hangs in the air.
TEST_F(PowersVisual, EveryPictureOfTheFortressHasStoneUnderTheArchersOnItsWalls) {
  FastForward(55, [] { return false; });  // past the start panel and the buttons' first wait
  auto* fortress = runtime->FindObjectOfType<TheFortrest>();
  auto* slot = runtime->FindObjectOfType<AddAndUpgradePlayer>();
  ASSERT_TRUE(fortress && slot && GameManager::Instance);
  GameManager::Instance->currentExp = 1000;
  TapWorld(slot->transform().position());  // the middle wall's own archer
  Seconds(1.0f);
  std::vector<rt::Vector3> feet;
  for (const Player_Archer* archer : runtime->FindObjectsOfType<Player_Archer>()) {
    const auto* body = archer->GetComponent<rt::Collider2D>();
    ASSERT_NE(body, nullptr);
    const rt::Bounds box = body->bounds();
    feet.push_back(rt::Camera::main()->WorldToScreenPoint({box.center.x, box.center.y - box.size.y * 0.5f - 0.08f, 0}));
  }
  ASSERT_GE(feet.size(), 3u) << "the towers' two archers and the middle wall's";
  fortress->fortrestSprite->sprite = nullptr;
  const OffscreenWindow::Picture bare = Shoot("fortress-none");
  ASSERT_TRUE(bare);
  std::vector<rt::SpriteRef> pictures;  // of every wall level the shop sells
  for (const FortrestLevel& walls : fortress->fortrestLevels)
    pictures.insert(pictures.end(), walls.stateFortrestSprites.begin(), walls.stateFortrestSprites.end());
  ASSERT_GE(pictures.size(), 4u);
  for (const rt::SpriteRef& picture : pictures) {
    fortress->fortrestSprite->sprite = picture;
    const OffscreenWindow::Picture shot = Shoot(picture->name);
    ASSERT_TRUE(shot);
    for (const rt::Vector3& at : feet) {
      const auto p = OffscreenWindow::At(shot, at.x * 1280.0f / rt::Screen::width(), at.y * 720.0f / rt::Screen::height());
      const auto q = OffscreenWindow::At(bare, at.x * 1280.0f / rt::Screen::width(), at.y * 720.0f / rt::Screen::height());
      EXPECT_FALSE(OffscreenWindow::Near(p, q.r, q.g, q.b, 6)) << picture->name << " has nothing under the archer at x " << at.x;
    }
  }
}

TEST_F(PowersVisualPhone, ThePhonesLayoutShowsTheBoostsThePlacedArchersAZoneAndTheFieldScrolled) {
  ASSERT_TRUE(BoostsShown());
  AddAndUpgradePlayer* slot = nullptr;
  int bought = 0;
  ASSERT_TRUE(ArchersPlaced(slot, bought));
  EXPECT_EQ(slot->currentPlayer, 1);
  EXPECT_EQ(bought, 1);
  AffectZone* zone = nullptr;
  ASSERT_TRUE(ZoneOnEnemies(zone));
  EXPECT_TRUE(zone->isActived);
  CameraController* camera = nullptr;
  ASSERT_TRUE(Scrolled(camera));
  EXPECT_NEAR(camera->transform().position().x, camera->limitRight - camera->CameraHalfWidth(), 0.05f);
}

}  // namespace
