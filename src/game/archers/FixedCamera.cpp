/*
 * Sets the main camera's half-height once at start so that its half-width matches the design
 * shape. At 3.8 and a 16:9 design the half-width is about 6.76, which on a 4:3 screen needs a
 * half-height of about 5.07.
 */
#include "game/archers/FixedCamera.h"

#include "game/ui/level/GameMode.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void FixedCamera::Start() {
  if (!GameMode::Instance) return;
  rt::Camera* camera = rt::Camera::main();
  const rt::Vector2 design = GameMode::Instance->resolution;
  if (camera == nullptr || design.y <= 0.0f || camera->aspect() <= 0.0f) return;
  fixedWidth = orthographicSize * (design.x / design.y);
  const float before = camera->orthographicSize;
  camera->orthographicSize = fixedWidth / camera->aspect();
  if (!keepBottomEdge) return;
  // The bottom edge is the camera's y minus its half-height, so raising y by the same growth
  // leaves it in place.
  const float rise = camera->orthographicSize - before;
  if (rise == 0.0f) return;
  rt::Transform& view = camera->transform();
  view.SetPosition(view.position() + rt::Vector3{0.0f, rise, 0.0f});
  for (int i = 0; i < view.childCount(); ++i) {
    rt::Transform& child = *view.GetChild(i);
    child.SetLocalPosition(child.localPosition() - rt::Vector3{0.0f, rise, 0.0f});
  }
}
