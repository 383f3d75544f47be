// The game's scenes in build order, and where a run starts: the first scene of that order
// unless a level is asked for, which is entered by name wherever the level scene stands.
#include "content/GameContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ArcherTemplates.h"
#include "content/EnemyTemplates.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/SplashScene.h"
#include "content/TutorialScene.h"
#include "game/archers/Projectile.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

class GameContentTest : public testing_support::MenusFixture {};

TEST_F(GameContentTest, ARunStartsAtTheFirstSceneOfTheBuildOrderOrInTheLevelAskedFor) {
  const std::vector<std::string> order = {content::SplashScene::kName, content::MenuScene::kName,
                                          content::PlayingScene::kName, content::TutorialScene::kName};
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    runtime->LoadScene(order[i]);
    EXPECT_EQ(runtime->activeScene().buildIndex, static_cast<int>(i));
  }

  content::GameContent::Start(*runtime, std::nullopt);
  EXPECT_EQ(Scene(), content::SplashScene::kName);
  EXPECT_EQ(runtime->activeScene().buildIndex, 0);

  content::GameContent::Start(*runtime, 2);
  EXPECT_EQ(Scene(), content::PlayingScene::kName);
  EXPECT_EQ(GlobalValue::levelPlaying, 2);
}

// The physics reports a trigger contact only between layers that meet: every layer a
// projectile reacts to must meet the projectile's own, or its hits would silently stop.
// Arrows never meet arrows.
TEST_F(GameContentTest, EveryProjectileMeetsTheLayersItReactsToAndArrowsNotEachOther) {
  rt::PhysicsWorld& physics = runtime->System<rt::PhysicsWorld>();
  for (const char* name :
       {content::ArcherTemplates::kArrow, content::EnemyTemplates::kBullet, content::EnemyTemplates::kAxe}) {
    SCOPED_TRACE(name);
    const rt::Template* made = runtime->templates().Find(name);
    ASSERT_NE(made, nullptr);
    rt::GameObject& shot = runtime->Instantiate(*made);
    const auto* projectile = shot.GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr);
    ASSERT_NE(projectile->LayerCollision.value, 0u);
    for (int layer = 0; layer < 32; ++layer) {
      if (projectile->LayerCollision.Contains(layer)) {
        EXPECT_FALSE(physics.GetIgnoreLayerCollision(shot.layer, layer)) << "layer " << layer;
      }
    }
  }
  const int arrows = content::GameContent::kArrowLayer;
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(arrows, arrows));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(content::GameContent::kAffectZoneLayer, content::GameContent::kEnemyLayer));
}

}  // namespace
