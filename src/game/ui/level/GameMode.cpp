#include "game/ui/level/GameMode.h"

#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/ui/level/FPSDisplay.h"
#include "game/ui/menus/SaveReset.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/StoreTransaction.h"

void GameMode::OnCreate() {
  if (Instance && Instance.Get() != this) {
    // The first scene loaded again builds its survivors again; a second copy would answer
    // every shortcut a second time (Ctrl+G paying twice), so the run keeps the first one.
    rt::Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void GameMode::Start() {
  if (Instance.Get() != this) return;
  rt::Application::SetTargetFrameRate(setFPS);
}

void GameMode::ResetDATA() { SaveReset::EraseAllAndLoad(*this, 0); }

void GameMode::Update() {
  deltaTime = FPSDisplay::Smooth(deltaTime, rt::Time::unscaledDeltaTime());
  if (showInfor) FPSDisplay::DrawOverlay(deltaTime);
  if (!rt::Input::GetKey(rt::Key::LeftControl)) return;

  if (rt::Input::GetKeyDown(rt::Key::G)) {
    rt::StoreTransaction tx(rt::Store::Current());
    // Pressed often enough, the sum would pass the largest int and turn the coins negative.
    GlobalValue::SavedCoins(rt::Mathf::AddClamped(GlobalValue::SavedCoins(), 999999));
    tx.Commit();
  }
  if (rt::Input::GetKeyDown(rt::Key::A)) GlobalValue::LevelPass(999999);

  // A level's GameManager has its own Ctrl+U and Ctrl+R; there it decides alone.
  if (GameManager::Instance) return;
  if (rt::Input::GetKeyDown(rt::Key::U)) {
    GlobalValue::LevelPass(999);
    rt::Runtime::Current().LoadScene(0);
  }
  if (rt::Input::GetKeyDown(rt::Key::R)) ResetDATA();
}
