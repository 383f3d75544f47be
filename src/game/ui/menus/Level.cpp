/*
 * Works out a button's look once, at Start, from the passed levels and the saved stars. A press
 * stores the level number and leaves the load to the home menu, whose loading state decides
 * whether the press counts.
 */
#include "game/ui/menus/Level.h"

#include "game/audio/SoundManager.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/ui/menus/MainMenuHomeScene.h"
#include "platform/core/GameObject.h"

namespace {

void SetActive(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

void Level::Start() {
  if (GameLevelSetup::Instance && level > GameLevelSetup::Instance->getTotalLevels()) {
    gameObject().SetActive(false);
    return;
  }
  if (numberTxt) numberTxt->text = std::to_string(level);
  const int passedUpTo = GlobalValue::LevelPass();
  // With LevelPass at 4, levels 1 to 4 are passed, 5 is open, and 6 is locked unless isUnlock is
  // set.
  const bool unlocked = isUnlock || level <= passedUpTo + 1;
  const bool passed = level <= passedUpTo;

  const int stars = GlobalValue::LevelStar(level);
  SetActive(star1, passed && stars > 0);
  SetActive(star2, passed && stars > 1);
  SetActive(star3, passed && stars > 2);

  for (const auto* look : {&imgLock, &imgOpen, &imgPass, &starGroup}) SetActive(*look, false);
  if (!unlocked) {
    SetActive(imgLock, true);
  } else if (passed) {
    SetActive(imgPass, true);
    SetActive(starGroup, true);
  } else {
    SetActive(imgOpen, true);
    // A level opened early by isUnlock must not turn the map; only the one right after the last
    // passed does.
    if (level == passedUpTo + 1 && map) map->SetCurrentWorld(world);
  }
  if (button) button->interactable = unlocked;
}

void Level::Play() {
  if (!MainMenuHomeScene::Instance || MainMenuHomeScene::Instance->isLoading()) return;
  // Written after the loading check, so a late tap cannot change the level under a running load.
  GlobalValue::Run().levelPlaying = level;
  SoundManager::Click();
  MainMenuHomeScene::Instance->LoadScene();
}

void Level::Play(const std::string& _levelSceneName) {
  if (!MainMenuHomeScene::Instance || MainMenuHomeScene::Instance->isLoading()) return;
  SoundManager::Click();
  GlobalValue::Run().levelPlaying = level;
  MainMenuHomeScene::Instance->LoadScene(_levelSceneName);
}
