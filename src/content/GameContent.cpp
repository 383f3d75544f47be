#include "content/GameContent.h"

#include <utility>

#include "content/CombatTemplates.h"
#include "content/DemoScene.h"
#include "content/LevelSetupBuilder.h"
#include "content/EnemyTemplates.h"
#include "content/PlayingScene.h"
#include "game/level/GlobalValue.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {
std::filesystem::path& ChosenLevelsPath() {
  static std::filesystem::path path;
  return path;
}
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

  CombatTemplates::Register(runtime.templates());
  EnemyTemplates::Register(runtime.templates());

  // The level scene is the first of the build: a level is what a run starts in until the
  // menus exist. The demo stays available by name.
  RegisterPlayingScene(runtime);
  DemoScene::Register(runtime);

  // Read once at start and kept across scene loads; a bad file stops the game here rather
  // than letting it run on half-read levels.
  return BuildLevelSetup() != nullptr;
}

void GameContent::Start(rt::Runtime& runtime, std::optional<int> level) {
  GlobalValue::levelPlaying = level.value_or(1);
  runtime.LoadScene(PlayingScene::kName);
}

}  // namespace content
