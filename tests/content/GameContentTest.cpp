// The game's scenes in build order, and where a run starts: the first scene of that order
// unless a level is asked for, which is entered by name wherever the level scene stands.
#include "content/GameContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ArcherTemplates.h"
#include "content/EnemyTemplates.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/PowersFile.h"
#include "content/SplashScene.h"
#include "content/TutorialScene.h"
#include "game/archers/Projectile.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/SaveReset.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

class GameContentTest : public testing_support::MenusFixture {};

// The shipped files, but for a powers file that is not valid.
class BadPowersSource : public rt::AssetSource {
 public:
  std::optional<std::string> Read(std::string_view path) const override {
    if (path == content::PowersFile::kAsset) return std::string("{ not json");
    return shipped_.Read(path);
  }
  std::string Describe(std::string_view path) const override { return shipped_.Describe(path); }

 private:
  rt::FolderAssetSource shipped_{FORTRESS_ASSET_DIR};
};

class ResetHost : public rt::Behaviour {};

// Two runs in one process, one after the other: what the first leaves (the level it played,
// the sound switches, the levels file it was given, the powers it read, a reset it asked
// for, the errors it logged) never reaches the second, which starts as a new program does.
TEST(GameContentRuns, ASecondRuntimeStartsCleanWhateverTheFirstLeft) {
  rt::Log::SetEcho(false);
  {
    rt::Runtime first;
    GlobalValue::Run().levelPlaying = 7;
    GlobalValue::Run().isMusic = false;
    GlobalValue::Run().isSound = false;
    GlobalValue::Run().isFirstOpenMainMenu = false;
    GlobalValue::Run().worldPlaying = 2;
    content::GameContent::SetLevelsPath("no/such/levels.json");
    ASSERT_FALSE(content::GameContent::Register(first)) << "the levels file does not exist";
    content::PowersFile::Current();  // read from the shipped folder
    SaveReset::EraseAllAndLoad(first.CreateObject("host").AddComponent<ResetHost>(), -1);
    ASSERT_TRUE(SaveReset::IsPending());
    rt::Log::Error("one");
    ASSERT_GE(rt::Log::Count(rt::LogLevel::Error), 2);
  }

  {
    rt::Runtime second;
    EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 0);
    EXPECT_EQ(GlobalValue::Run().levelPlaying, 1);
    EXPECT_TRUE(GlobalValue::Run().isMusic);
    EXPECT_TRUE(GlobalValue::Run().isSound);
    EXPECT_TRUE(GlobalValue::Run().isFirstOpenMainMenu);
    EXPECT_EQ(GlobalValue::Run().worldPlaying, 1);
    EXPECT_FALSE(SaveReset::IsPending()) << "the frame count starts at 0 again, the first run's reset is gone";
    rt::Assets::SetSource(std::make_unique<BadPowersSource>());
    content::PowersFile::Current();
    EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 1) << "the powers are read again, from this run's assets";
    rt::Assets::UseFolder(FORTRESS_ASSET_DIR);
    rt::Log::Clear();
    EXPECT_TRUE(content::GameContent::Register(second)) << "the shipped levels, not the first run's file";
    EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error), 0);
  }
  rt::Log::SetEcho(true);
}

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
  EXPECT_EQ(GlobalValue::Run().levelPlaying, 2);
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
