/*
 * Moves the camera toward a target that drags shift and the limits clamp. Begin sets the first
 * target one frame after Start, and Update does nothing until then. Each later frame clamps the
 * target, covers part of the way to it, and only then reads the pointer, so a drag shows in the
 * camera's motion from the next frame on.
 */
#include "game/archers/CameraController.h"

#include <algorithm>

#include "game/level/GameManager.h"
#include "game/powerups/WorldPointer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

float CameraController::CameraHalfWidth() const {
  const rt::Camera* camera = rt::Camera::main();
  if (camera == nullptr || rt::Screen::height() <= 0) return 0.0f;
  // A half-height of 3.8 on a 1920 by 1080 screen gives 3.8 * 1.78, about 6.76 units.
  return camera->orthographicSize * (static_cast<float>(rt::Screen::width()) / static_cast<float>(rt::Screen::height()));
}

float CameraController::ClampToLimits(float x) const {
  const float half = CameraHalfWidth();
  const float lowest = limitLeft + half;
  const float highest = limitRight - half;
  // A view wider than the limits has no position inside them; clamping with a lower bound
  // above the upper one would be undefined. The middle shows both ends equally.
  if (lowest > highest) return (limitLeft + limitRight) * 0.5f;
  return std::clamp(x, lowest, highest);
}

void CameraController::Start() { StartRoutine(Begin()); }

rt::Routine CameraController::Begin() {
  co_await rt::NextFrame{};
  const rt::Vector3 position = transform().position();
  beginCamreaPosX = position.x;
  target = position;
  target.x = ClampToLimits(position.x);
  allowWorking = true;
}

void CameraController::Update() {
  if (!allowWorking) return;
  // The window may have changed shape since the last frame.
  target.x = ClampToLimits(target.x);
  const rt::Vector3 position = transform().position();
  // With moveSpeed 2 and a 0.02 s step, 4 percent of the remaining way is covered per frame. The
  // cap at 1 keeps a high moveSpeed from overshooting the target.
  const float t = std::clamp(moveSpeed * rt::Time::fixedDeltaTime(), 0.0f, 1.0f);
  transform().SetPosition(position + (target - position) * t);

  if (!GameManager::Instance || GameManager::Instance->State != GameManager::GameState::Playing) return;
  if (rt::Time::timeScale() == 0.0f) return;
  const rt::Runtime& runtime = gameObject().runtime();
  if (isDragging) {
    if (WorldPointer::Up(runtime)) {
      isDragging = false;
    } else {
      // The sign is reversed so the field follows the pointer: 200 pixels to the left at
      // distanceScale 1 move the target 2 units to the right.
      const float x = beginCamreaPosX + (beginX - WorldPointer::Position().x) * distanceScale * 0.01f;
      const float before = target.x;
      target = {ClampToLimits(x), position.y, position.z};
      // Compared after clamping, so pulling against a limit does not count as a drag.
      if (target.x != before) playerDragged = true;
    }
  } else if (WorldPointer::Down(runtime)) {
    isDragging = true;
    beginX = WorldPointer::Position().x;
    beginCamreaPosX = position.x;
  }
}
