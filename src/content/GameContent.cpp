#include "content/GameContent.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "content/ArcherTemplates.h"
#include "content/CombatTemplates.h"
#include "content/DemoScene.h"
#include "content/EconomyFile.h"
#include "content/LevelSetupBuilder.h"
#include "content/EnemyTemplates.h"
#include "content/MenuScene.h"
#include "content/PlayingScene.h"
#include "content/PowersFile.h"
#include "content/SplashScene.h"
#include "content/TutorialScene.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/LanguageToggle.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace content {

namespace {
// The levels file the run was given (empty: the shipped one).
struct ChosenLevels {
  std::filesystem::path path;
};
std::filesystem::path& ChosenLevelsPath() { return rt::Runtime::Current().RunWide<ChosenLevels>().path; }
}  // namespace

GameLevelSetup* GameContent::BuildLevelSetup() {
  if (ChosenLevelsPath().empty()) return LevelSetupBuilder::BuildFromAssets();
  return LevelSetupBuilder::BuildFromFile(ChosenLevelsPath());
}

void GameContent::SetLevelsPath(std::filesystem::path path) { ChosenLevelsPath() = std::move(path); }

bool GameContent::Register(rt::Runtime& runtime) {
  rt::Layers::Define(kGroundLayer, "Ground");
  rt::Layers::Define(kPlayerLayer, "Player");
  rt::Layers::Define(kEnemyLayer, "Enemy");
  rt::Layers::Define(kAffectZoneLayer, "AffectZone");
  rt::Layers::Define(kArrowLayer, "Arrow");
  rt::Layers::Define(kEnemyShotLayer, "EnemyShot");
  rt::Layers::Define(kBarrierLayer, "Barrier");
  // Projectiles and zones meet only the layers they react to (Projectile.h: an arrow reacts
  // to the ground, enemies and enemy shots, a shot to the player's side and the ground; a
  // zone to enemies), so the physics pairs no arrow with another arrow, with the archer who
  // loosed it or with the wall, and no thrown axe with the enemies around it.
  rt::PhysicsWorld& physics = runtime.System<rt::PhysicsWorld>();
  auto mask = [](std::initializer_list<int> layers) {
    uint32_t bits = 0;
    for (int layer : layers) bits |= rt::LayerMask::Of(layer).value;
    return rt::LayerMask{bits};
  };
  physics.SetLayerCollisionMask(kArrowLayer, mask({kGroundLayer, kEnemyLayer, kEnemyShotLayer}));
  physics.SetLayerCollisionMask(kEnemyShotLayer, mask({kPlayerLayer, kGroundLayer, kArrowLayer}));
  physics.SetLayerCollisionMask(kAffectZoneLayer, mask({kEnemyLayer}));

  CombatTemplates::Register(runtime.templates());
  EnemyTemplates::Register(runtime.templates());
  ArcherTemplates::Register(runtime.templates());

  // The build order: the splash is first (a run starts there, and the developer keys that
  // load "the first scene" come back to it), then the home menu, the level and the
  // tutorial. The demo stays available by name.
  SplashScene::Register(runtime);
  MenuScene::Register(runtime);
  RegisterPlayingScene(runtime);
  TutorialScene::Register(runtime);
  DemoScene::Register(runtime);

  // Read once at start and kept across scene loads; a bad file stops the game here rather
  // than letting it run on half-read levels.
  const bool levels = BuildLevelSetup() != nullptr;
  const bool economy = EconomyFile::LoadCurrent();
  const bool powers = PowersFile::LoadCurrent();
  return levels && economy && powers;
}

bool GameContent::Start(rt::Runtime& runtime, std::optional<int> level) {
  LanguageToggle::UseSaved();
  if (!level) {
    runtime.LoadScene(0);
    return true;
  }
  const int total = GameLevelSetup::Instance ? GameLevelSetup::Instance->getTotalLevels() : 0;
  if (GameLevelSetup::Instance && (*level < 1 || *level > total)) {
    rt::Log::Error("There is no level " + std::to_string(*level) + ": the level file has " + std::to_string(total) +
                   " levels");
    return false;
  }
  GlobalValue::Run().levelPlaying = *level;
  runtime.LoadScene(PlayingScene::kName);
  return true;
}

}  // namespace content
