#include "game/ui/level/MenuManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

namespace {

// An unset panel is skipped, so callers need no checks of their own.
void SetActive(const rt::Handle<rt::GameObject>& panel, bool value) {
  if (panel) panel->SetActive(value);
}

}  // namespace

void MenuManager::OnCreate() {
  Instance = this;
  for (const auto* panel : {&StartUI, &VictotyUI, &FailUI, &PauseUI, &LoadingUI, &HelperUI}) SetActive(*panel, false);
  uiControl = gameObject().GetComponentInChildren<UI_UI>(true);
}

void MenuManager::Start() { StartRoutine(StartLevel()); }

void MenuManager::OnDisable() { rt::Time::SetTimeScale(1.0f); }

void MenuManager::ShowToggles() {
  if (soundImage) soundImage->sprite = GlobalValue::Run().isSound ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::Run().isMusic ? musicImageOn : musicImageOff;
}

rt::Routine MenuManager::StartLevel() {
  ShowToggles();
  if (!GlobalValue::Run().isSound) SoundManager::SoundVolume(0.0f);
  if (!GlobalValue::Run().isMusic) SoundManager::MusicVolume(0.0f);
  SetActive(StartUI, true);
  co_await rt::WaitSeconds{1.0f};
  SetActive(StartUI, false);
  SetActive(UI, true);
  if (GameManager::Instance) GameManager::Instance->StartGame();
}

void MenuManager::ISuccess() { StartRoutine(ShowPanelLater(VictotyUI)); }

void MenuManager::IGameOver() { StartRoutine(ShowPanelLater(FailUI)); }

// The handle is taken by value because the routine still uses it after suspending, when a
// reference to the caller's argument could dangle.
rt::Routine MenuManager::ShowPanelLater(rt::Handle<rt::GameObject> panel) {
  SetActive(UI, false);
  co_await rt::WaitSeconds{1.5f};
  SetActive(panel, true);
}

void MenuManager::Pause() {
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundPause);
  // Zero doubles as the paused flag. A game running at 2 stores 2 and drops to 0; the next call
  // finds 0 and restores 2.
  if (rt::Time::timeScale() == 0.0f) {
    rt::Time::SetTimeScale(currentTimeScale);
    SetActive(UI, true);
    SetActive(PauseUI, false);
    if (SoundManager::Instance) SoundManager::Instance->PauseMusic(false);
  } else {
    currentTimeScale = rt::Time::timeScale();
    rt::Time::SetTimeScale(0.0f);
    SetActive(UI, false);
    SetActive(PauseUI, true);
    if (SoundManager::Instance) SoundManager::Instance->PauseMusic(true);
  }
}

void MenuManager::OpenHelper(bool open) {
  SoundManager::Click();
  SetActive(HelperUI, open);
  // Pause flips the state rather than setting it, so opening and closing must alternate. It also
  // switches the pause panel along with the help panel.
  Pause();
}

void MenuManager::TurnSound() {
  GlobalValue::Run().isSound = !GlobalValue::Run().isSound;
  ShowToggles();
  SoundManager::SoundVolume(GlobalValue::Run().isSound ? 1.0f : 0.0f);
}

void MenuManager::TurnMusic() {
  GlobalValue::Run().isMusic = !GlobalValue::Run().isMusic;
  ShowToggles();
  const float on = SoundManager::Instance ? SoundManager::Instance->musicsGameVolume : 0.0f;
  SoundManager::MusicVolume(GlobalValue::Run().isMusic ? on : 0.0f);
}

void MenuManager::LoadHomeMenuScene() {
  if (waitingForSave_) return;
  SoundManager::Click();
  StartRoutine(LoadAsynchronously("Menu"));
}

void MenuManager::RestarLevel() {
  if (waitingForSave_) return;
  SoundManager::Click();
  StartRoutine(LoadAsynchronously(gameObject().runtime().activeScene().name));
}

void MenuManager::LoadNextLevel() {
  if (waitingForSave_) return;
  SoundManager::Click();
  GlobalValue::Run().levelPlaying += 1;
  StartRoutine(LoadAsynchronously(gameObject().runtime().activeScene().name));
}

rt::Routine MenuManager::LoadAsynchronously(std::string sceneName) {
  // The level end's progress still on its way to the file: the result panel says it is
  // saving, and the level is left once it is saved (a press meanwhile is the same leave).
  // Counted in frames, so it goes on at time scale 0 too.
  if (rt::Store::Current().Saving()) {
    waitingForSave_ = true;
    while (rt::Store::Current().Saving()) co_await rt::NextFrame{};
    waitingForSave_ = false;
  }
  // Leaving an ended level from its result panel: an interstitial kept for this moment
  // comes now, over the loading.
  if (AdsManager::Instance) AdsManager::Instance->LevelLeft();
  SetActive(LoadingUI, true);
  std::shared_ptr<rt::AsyncOperation> load = gameObject().runtime().LoadSceneAsync(sceneName);
  if (!load) {
    // The runtime has logged the unknown scene; a panel left up would cover the level for good.
    SetActive(LoadingUI, false);
    co_return;
  }
  // Counted in frames, so the bar moves at time scale 0 too (a load from the pause panel).
  while (!load->isDone) {
    const double p = std::clamp(static_cast<double>(load->progress) / 0.9, 0.0, 1.0);
    if (slider) slider->SetValue(static_cast<float>(p));
    // The tolerance keeps a fraction like 0.7, which floats hold as 0.6999999, at 70 %.
    if (progressText) progressText->text = std::to_string(static_cast<int>(std::floor(p * 100.0 + 1e-4))) + "%";
    co_await rt::NextFrame{};
  }
}

void MenuManager::UpdateHealthbar(float currentHealth, float maxHealth) {
  if (uiControl) uiControl->UpdateHealthbar(currentHealth, maxHealth);
}

void MenuManager::UpdateEnemyWavePercent(float currentSpawn, float maxValue) {
  if (uiControl) uiControl->UpdateEnemyWavePercent(currentSpawn, maxValue);
}
