/*
 * Turns level definitions into live objects: a parent carrying GameLevelSetup and, under it, one
 * child per level carrying a LevelWave. The two file entries load a LevelFile against the current
 * runtime's templates and pass it to BuildFrom, which turns a failed load into a logged error and
 * a good one into a call of Build.
 */
#include "content/LevelSetupBuilder.h"

#include <string>

#include "content/LevelFile.h"
#include "game/level/LevelWave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteLibrary.h"

namespace content {

GameLevelSetup& LevelSetupBuilder::Build(const std::vector<LevelDefinition>& levels) {
  rt::Runtime& runtime = rt::Runtime::Current();
  // One construction, so the creation hooks run once every level is in place.
  runtime.BeginConstruction();
  rt::GameObject& root = runtime.CreateObject("GameLevelSetup");
  GameLevelSetup& setup = root.AddComponent<GameLevelSetup>();
  for (const LevelDefinition& definition : levels) {
    rt::GameObject& child = runtime.CreateObject("Level " + std::to_string(definition.level), &root.transform());
    LevelWave& wave = child.AddComponent<LevelWave>();
    wave.level = definition.level;
    wave.defaultExp = definition.defaultExp;
    wave.backgroundSprite = rt::SpriteLibrary::Get(definition.backgroundSprite);
    wave.Waves = definition.Waves;
    // The list keeps the order of `levels`. An empty input still gives a setup object, only with
    // no waves in its list.
    setup.levelWaves.emplace_back(wave);
  }
  runtime.EndConstruction();
  return setup;
}

GameLevelSetup* LevelSetupBuilder::BuildFromFile(const std::filesystem::path& path) {
  return BuildFrom(LevelFile::Load(path, rt::Runtime::Current().templates()));
}

GameLevelSetup* LevelSetupBuilder::BuildFromAssets() {
  return BuildFrom(LevelFile::LoadAsset(rt::Runtime::Current().templates()));
}

GameLevelSetup* LevelSetupBuilder::BuildFrom(const LevelFile& file) {
  if (!file.ok()) {
    rt::Log::Error(file.error());
    return nullptr;
  }
  return &Build(file.levels());
}

}  // namespace content
