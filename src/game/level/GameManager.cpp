#include "game/level/GameManager.h"

#include <algorithm>
#include <utility>

#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"
#include "game/ui/level/Menu_Victory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"

void GameManager::OnCreate() {
  Instance = this;
  State = GameState::Menu;
  listeners.clear();
}

void GameManager::Start() { StartRoutine(TakeLevelExpAtEndOfFrame()); }

rt::Routine GameManager::TakeLevelExpAtEndOfFrame() {
  // Waiting lets the level definitions and the rest of the scene finish their own first
  // frame; without definitions the 9999 stays so a bare level scene is playable.
  co_await rt::WaitEndOfFrame{};
  if (GameLevelSetup::Instance) currentExp = GameLevelSetup::Instance->GetCurrentLevelExp();
}

const char* GameManager::StateName(GameState state) {
  switch (state) {
    case GameState::Menu: return "Menu";
    case GameState::Playing: return "Playing";
    case GameState::GameOver: return "GameOver";
    case GameState::Success: return "Success";
    case GameState::Pause: return "Pause";
  }
  return "Unknown";
}

namespace {

// The level's fortress health (0 and 0 without a fortress), for the trace.
std::pair<float, float> FortressHealth() {
  if (const TheFortrest* fortress = rt::FindObjectOfType<TheFortrest>())
    return {fortress->currentHealth, fortress->maxHealth};
  return {0.0f, 0.0f};
}

}  // namespace

void GameManager::SetState(GameState state) {
  if (state != State) rt::Trace::Emit("state", {{"from", StateName(State)}, {"to", StateName(state)}});
  State = state;
}

void GameManager::Update() {
  const int activeScene = rt::SceneManager::GetActiveScene().buildIndex;
  if (rt::Input::GetKeyDown(rt::Key::R)) rt::SceneManager::LoadScene(activeScene);
  if (rt::Input::GetKey(rt::Key::LeftControl) && rt::Input::GetKeyDown(rt::Key::R)) {
    rt::Store::Current().DeleteAll();
    rt::SceneManager::LoadScene(activeScene);
  }
  if (rt::Input::GetKey(rt::Key::LeftControl) && rt::Input::GetKeyDown(rt::Key::U)) {
    rt::Store::Current().DeleteAll();
    GlobalValue::LevelPass(9999);
    rt::SceneManager::LoadScene(0);
  }
}

void GameManager::Broadcast(void (IListener::*handler)()) {
  // A copy, so that a handler that breaks the rule and registers someone cannot invalidate
  // the walk; it only takes effect from the next broadcast.
  const std::vector<rt::Handle<IListener>> snapshot = listeners;
  for (const rt::Handle<IListener>& listener : snapshot)
    if (IListener* target = listener.Get()) (target->*handler)();
}

void GameManager::StartGame() {
  if (rt::Trace::IsOpen()) {
    const auto [health, maxHealth] = FortressHealth();
    rt::Trace::Emit("level_start", {{"level", GlobalValue::Run().levelPlaying},
                                    {"experience", currentExp},
                                    {"fortress", health},
                                    {"fortress_max", maxHealth}});
  }
  SetState(GameState::Playing);
  for (IListener* found : rt::FindObjectsOfType<IListener>()) listeners.emplace_back(found);
  Broadcast(&IListener::IPlay);
}

void GameManager::Victory() {
  if (State == GameState::Success) return;
  // A fallen fortress is a lost level, even if its last enemies are gone later.
  if (State == GameState::GameOver) return;
  rt::Time::SetTimeScale(1.0f);
  if (SoundManager::Instance) SoundManager::Instance->PauseMusic(true);
  SetState(GameState::Success);
  // The stars are counted here, from the fortress as the win leaves it, and stored with the
  // win below: the victory panel only shows them, so a run closed during its reveal keeps
  // them. A level without a fortress keeps the count it was given.
  const auto [health, maxHealth] = FortressHealth();
  if (maxHealth > 0.0f) levelStarGot = Menu_Victory::StarsFor(health / maxHealth);
  if (rt::Trace::IsOpen()) {
    rt::Trace::Emit("victory", {{"stars", Menu_Victory::StarsFor(maxHealth > 0.0f ? health / maxHealth : 0.0f)},
                                {"health", health}});
  }
  if (AdsManager::Instance && adsAtLevelEnd) AdsManager::Instance->ShowNormalAd(State);
  Broadcast(&IListener::ISuccess);
  if (GlobalValue::LevelPass() < GlobalValue::Run().levelPlaying) GlobalValue::LevelPass(GlobalValue::Run().levelPlaying);
  // A listener may have turned the win into something else; then nothing is stored.
  if (State == GameState::Success) GlobalValue::LevelStar(GlobalValue::Run().levelPlaying, levelStarGot);
  // The progress of a level end is the copy a damaged save is restored from.
  rt::Store::Current().KeepBackup();
}

void GameManager::GameOver() {
  rt::Time::SetTimeScale(1.0f);
  if (SoundManager::Instance) SoundManager::Instance->PauseMusic(true);
  if (State == GameState::GameOver) return;
  SetState(GameState::GameOver);
  if (rt::Trace::IsOpen()) rt::Trace::Emit("game_over", {{"stars", 0}, {"health", FortressHealth().first}});
  if (AdsManager::Instance && adsAtLevelEnd) AdsManager::Instance->ShowNormalAd(State);
  Broadcast(&IListener::IGameOver);
  rt::Store::Current().KeepBackup();
}

void GameManager::Gamepause() {
  SetState(GameState::Pause);
  Broadcast(&IListener::IPause);
}

void GameManager::UnPause() {
  SetState(GameState::Playing);
  Broadcast(&IListener::IUnPause);
}

void GameManager::AddListener(IListener* _listener) {
  if (_listener == nullptr) return;
  // Handles compare by target and liveness: a stale entry of a released listener never
  // passes for a newcomer that was given its memory.
  // Short-lived listeners (every thrown projectile registers) go without removing
  // themselves: their entries are dropped here, or the list would grow for as long as a
  // level runs, and every registration would search it.
  std::erase_if(listeners, [](const rt::Handle<IListener>& listener) { return !listener; });
  if (std::find(listeners.begin(), listeners.end(), _listener) == listeners.end()) listeners.emplace_back(_listener);
}

void GameManager::RemoveListener(IListener* _listener) {
  if (_listener == nullptr) return;
  auto it = std::find(listeners.begin(), listeners.end(), _listener);
  if (it != listeners.end()) listeners.erase(it);
}

void GameManager::AddExp(int _amount, rt::Transform* /*instigator*/) {
  currentExp = rt::Mathf::AddClamped(currentExp, _amount);
}

void GameManager::RigisterEnemy(rt::GameObject& obj) { enemyAlives.emplace_back(obj); }

void GameManager::RemoveEnemy(rt::GameObject& obj) {
  auto it = std::find(enemyAlives.begin(), enemyAlives.end(), &obj);
  if (it != enemyAlives.end()) enemyAlives.erase(it);
}

int GameManager::EnemyAlive() const { return static_cast<int>(enemyAlives.size()); }
