/*
 * Watches the camera from a repeating check and shows the swipe hint after a spell without
 * movement. OnCreate removes the component if the stored flag is set; otherwise Start registers
 * the hint, takes the first camera position and starts CheckingIdle, which ends in DontShowAgain
 * once the player has dragged.
 */
#include "game/archers/Helper_Swipe.h"

#include "game/archers/CameraController.h"
#include "game/level/GameManager.h"
#include "game/ui/level/HintTurns.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"

namespace {

void Show(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

void Helper_Swipe::OnCreate() {
  if (rt::Store::Current().GetInt(kKey, 0) != 1) return;
  Show(helperObj, false);
  gameObject().runtime().Destroy(*this);
}

void Helper_Swipe::Start() {
  if (helperObj) HintTurns::Register(*helperObj);
  if (rt::Camera* camera = rt::Camera::main()) cameraMain = &camera->transform();
  if (cameraMain) cameraLastPos = cameraMain->position().x;
  // The first check waits 5 s, but lastMoveTime is set at start, so that wait already counts
  // toward the idle time.
  CallRepeating("CheckingIdle", 5.0f, 0.1f, [this] { CheckingIdle(); });
  lastMoveTime = rt::Time::time();
  Show(helperObj, false);
}

void Helper_Swipe::CheckingIdle() {
  if (!GameManager::Instance || GameManager::Instance->State != GameManager::GameState::Playing) {
    Show(helperObj, false);
    return;
  }
  if (!cameraMain) return;
  if (const auto* control = cameraMain->gameObject().GetComponent<CameraController>();
      control != nullptr && control->playerDragged) {
    DontShowAgain();
    return;
  }
  const float x = cameraMain->position().x;
  if (x == cameraLastPos) {
    // Its turn may come later: it shows once, when no other hint is up.
    if (rt::Time::time() - lastMoveTime > showHelperIfCameraIdle && !isShown &&
        (!helperObj || HintTurns::MayShow(*helperObj))) {
      Show(helperObj, true);
      // Stays set when movement or the end of play hides the hint, which keeps it from being shown
      // a second time.
      isShown = true;
    }
  } else {
    cameraLastPos = x;
    lastMoveTime = rt::Time::time();
    Show(helperObj, false);
  }
}

void Helper_Swipe::DontShowAgain() {
  rt::Store::Current().SetInt(kKey, 1);
  Show(helperObj, false);
  // Ends the repeating check before the component goes.
  CancelAllCalls();
  gameObject().runtime().Destroy(*this);
}
