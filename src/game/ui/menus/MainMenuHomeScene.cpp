/*
 * Switches the menu's panels, copies the saved coins and the sound flags to the screen every
 * frame, and starts scene loads. The sound and music flags live in GlobalValue's run state, and
 * ApplySoundSettings turns them into icons and volumes. loading_ is both the running load and the
 * lock that keeps a second one from starting.
 */
#include "game/ui/menus/MainMenuHomeScene.h"

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/BlackScreenUI.h"
#include "game/ui/level/GameMode.h"
#include "game/ui/menus/LinkAllowList.h"
#include "game/ui/menus/LoadProgress.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void MainMenuHomeScene::SetActive(const rt::Handle<rt::GameObject>& panel, bool value) {
  if (panel) panel->SetActive(value);
}

void MainMenuHomeScene::OnCreate() {
  Instance = this;
  for (const auto* panel : {&Loading, &MapUI, &Settings, &ShopUI}) SetActive(*panel, false);
}

void MainMenuHomeScene::Start() { StartRoutine(StartMenu()); }

rt::Routine MainMenuHomeScene::StartMenu() {
  ApplySoundSettings();
  // The jingle belongs to the first opening of the menu in a run; clearing the flag before the
  // wait makes a later menu skip it.
  if (!GlobalValue::Run().isFirstOpenMainMenu) co_return;
  GlobalValue::Run().isFirstOpenMainMenu = false;
  if (!SoundManager::Instance) co_return;
  SoundManager::Instance->PauseMusic(true);
  const rt::AudioClipRef jingle = SoundManager::Instance->beginSoundInMainMenu;
  SoundManager::PlaySfx(jingle);
  // The music stays paused for the jingle's length; with no clip the wait is 0 seconds.
  co_await rt::WaitSeconds{jingle ? jingle->length() : 0.0f};
  // The sound manager may have gone during the wait, so it is tested again before use.
  if (!SoundManager::Instance) co_return;
  SoundManager::Instance->PauseMusic(false);
  SoundManager::PlayMusic(SoundManager::Instance->musicsGame);
}

void MainMenuHomeScene::Update() {
  // Repeated every frame, so a flag changed outside this menu still reaches the icons and volumes.
  ApplySoundSettings();
  const std::string coins = std::to_string(GlobalValue::SavedCoins());
  for (const rt::Handle<rt::Text>& label : coinTxt)
    if (label) label->text = coins;
}

void MainMenuHomeScene::ApplySoundSettings() {
  if (soundImage) soundImage->sprite = GlobalValue::Run().isSound ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::Run().isMusic ? musicImageOn : musicImageOff;
  SoundManager::SoundVolume(GlobalValue::Run().isSound ? 1.0f : 0.0f);
  // Music comes back at the manager's own level, while sound is simply 1 or 0.
  const float on = SoundManager::Instance ? SoundManager::Instance->musicsGameVolume : 0.0f;
  SoundManager::MusicVolume(GlobalValue::Run().isMusic ? on : 0.0f);
}

void MainMenuHomeScene::OpenMap(bool open) {
  SoundManager::Click();
  StartRoutine(OpenMapNextFrame(open));
}

rt::Routine MainMenuHomeScene::OpenMapNextFrame(bool open) {
  co_await rt::NextFrame{};
  if (BlackScreenUI::instance) BlackScreenUI::instance->Show(0.2f);
  SetActive(MapUI, open);
  if (BlackScreenUI::instance) BlackScreenUI::instance->Hide(0.2f);
}

void MainMenuHomeScene::OpenShop(bool open) {
  SoundManager::Click();
  SetActive(ShopUI, open);
}

void MainMenuHomeScene::Setting(bool open) {
  SoundManager::Click();
  SetActive(Settings, open);
}

void MainMenuHomeScene::TurnSound() { GlobalValue::Run().isSound = !GlobalValue::Run().isSound; ApplySoundSettings(); }

void MainMenuHomeScene::TurnMusic() { GlobalValue::Run().isMusic = !GlobalValue::Run().isMusic; ApplySoundSettings(); }

void MainMenuHomeScene::Facebook() {
  SoundManager::Click();
  LinkAllowList::Open(facebookLink);
}

void MainMenuHomeScene::Twitter() {
  SoundManager::Click();
  LinkAllowList::Open(twitterLink);
}

void MainMenuHomeScene::ExitGame() {
  SoundManager::Click();
  rt::Application::Quit();
}

void MainMenuHomeScene::Tutorial() {
  SoundManager::Click();
  // The click still sounds, but a load already under way is not disturbed.
  if (isLoading()) return;
  rt::Runtime::Current().LoadScene("Tutorial");
}

void MainMenuHomeScene::ResetData() {
  if (GameMode::Instance) GameMode::Instance->ResetDATA();
}

void MainMenuHomeScene::LoadScene() { LoadScene("Playing"); }

void MainMenuHomeScene::LoadScene(const std::string& sceneNamage) {
  if (isLoading()) return;
  SetActive(Loading, true);
  loading_ = rt::Runtime::Current().LoadSceneAsync(sceneNamage);
  // loading_ stays null after a failed start, so isLoading() is false and a later press can try
  // again.
  if (!loading_) {
    // The runtime has logged the unknown name; a panel left up would cover the menu for good.
    SetActive(Loading, false);
    return;
  }
  StartRoutine(LoadProgress::Follow(loading_, slider, progressText));
}
