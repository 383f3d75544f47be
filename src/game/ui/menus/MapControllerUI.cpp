/*
 * Changes page by setting the index and the strip position derived from it together, then moving
 * the strip once the fade to black has had its time. allowPressButton is the lock: Next and Pre
 * take it, and ChangePage gives it back at its end, or OnDisable does if the map closes first.
 */
#include "game/ui/menus/MapControllerUI.h"

#include <algorithm>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/BlackScreenUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
constexpr float kFade = 0.15f;
}  // namespace

void MapControllerUI::Start() { SetWorldNumber(); }

void MapControllerUI::OnEnable() {
  SoundManager::PlayMusic(music);
  rt::Log::Warning("ON ENALBE");
}

void MapControllerUI::OnDisable() {
  if (SoundManager::Instance) SoundManager::PlayMusic(SoundManager::Instance->musicsGame);
  // Closing the map ends a running page change with its routine; finish it here, or the page
  // buttons would stay locked for good and the strip would lag behind the page index.
  if (!allowPressButton) {
    SetMapPosition();
    SetWorldNumber();
    allowPressButton = true;
  }
}

void MapControllerUI::SelectPage(int page) {
  // With no pages the upper bound would be -1, and clamp needs a low bound no greater than the
  // high one.
  const int last = std::max(0, howManyBlocks - 1);
  currentPos = std::clamp(page, 0, last);
  // At a step of 720, page index 2 puts the strip at -1440.
  newPosX = -step * static_cast<float>(currentPos);
}

void MapControllerUI::SetWorldNumber() {
  if (worldTxt) worldTxt->text = std::to_string(currentPos + 1) + "/" + std::to_string(howManyBlocks);
  ShowPageButtons();
}

void MapControllerUI::ShowPageButtons() {
  if (preButton) preButton->SetActive(currentPos > 0);
  if (nextButton) nextButton->SetActive(currentPos < howManyBlocks - 1);
}

void MapControllerUI::SetMapPosition() {
  if (BlockLevel) BlockLevel->anchoredPosition.x = newPosX;
}

void MapControllerUI::SetCurrentWorld(int world) {
  // Counted from the page shown: from index 0, world 3 gives index 2; from index 1 it gives 3,
  // which three pages clamp to 2.
  SelectPage(currentPos + world - 1);
  SetMapPosition();
  SetWorldNumber();
}

void MapControllerUI::Next() {
  if (!allowPressButton) return;
  allowPressButton = false;
  SoundManager::Click();
  if (currentPos >= howManyBlocks - 1) {
    allowPressButton = true;
    return;
  }
  StartRoutine(ChangePage(+1));
}

void MapControllerUI::Pre() {
  if (!allowPressButton) return;
  allowPressButton = false;
  SoundManager::Click();
  if (currentPos <= 0) {
    allowPressButton = true;
    return;
  }
  StartRoutine(ChangePage(-1));
}

rt::Routine MapControllerUI::ChangePage(int delta) {
  // Index and target are set before the wait, so a change cut short already holds the values
  // OnDisable applies.
  SelectPage(currentPos + delta);
  if (BlackScreenUI::instance) BlackScreenUI::instance->Show(kFade);
  co_await rt::WaitSeconds{kFade};
  SetMapPosition();
  if (BlackScreenUI::instance) BlackScreenUI::instance->Hide(kFade);
  SetWorldNumber();
  allowPressButton = true;
}

void MapControllerUI::UnlockAllLevels() {
  GlobalValue::LevelPass(GlobalValue::LevelPass() + 1000);
  rt::Runtime& runtime = rt::Runtime::Current();
  // Building the scene again makes the level buttons run Start and read the raised LevelPass.
  runtime.LoadScene(runtime.activeScene().buildIndex);
  SoundManager::Click();
}
