/*
 * Turns a press on the battlefield into TouchEvent calls on whatever lies under it. Update first
 * rules out presses that should not count, then collects the receivers from the physics hits, and
 * finally calls them from that list.
 */
#include "game/archers/GetTouchListener.h"

#include <algorithm>
#include <vector>

#include "game/archers/IGetTouchEvent.h"
#include "game/level/GameManager.h"
#include "game/powerups/WorldPointer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

void GetTouchListener::Update() {
  if (!WorldPointer::Down(gameObject().runtime())) return;
  if (rt::Time::timeScale() == 0.0f) return;
  if (!GameManager::Instance || GameManager::Instance->State != GameManager::GameState::Playing) return;
  const rt::Camera* camera = rt::Camera::main();
  if (camera == nullptr) return;
  const rt::Vector3 world = camera->ScreenToWorldPoint(WorldPointer::Position());
  // The zero direction makes the cast a test of the circle where it stands.
  rt::Physics2D::CircleCastAll({world.x, world.y}, kTouchRadius, {0.0f, 0.0f}, rt::Physics2D::kUnlimited,
                               rt::Layers::DefaultQueryLayers(), touched_);

  // Gathered first, called after: a receiver may hide or destroy another one.
  receivers_.clear();
  for (const rt::RaycastHit2D& hit : touched_) {
    if (!hit.collider) continue;
    hit.collider->gameObject().ForEachComponent<IGetTouchEvent>([this](IGetTouchEvent& receiver) {
      auto* component = dynamic_cast<rt::Component*>(&receiver);
      if (component == nullptr) return;
      const rt::Handle<rt::Component> handle(component);
      // An object with several colliders can be hit more than once; the search keeps its receiver
      // from being called twice and preserves hit order.
      if (std::find(receivers_.begin(), receivers_.end(), handle) == receivers_.end()) receivers_.push_back(handle);
    });
  }
  for (const rt::Handle<rt::Component>& handle : receivers_) {
    // Resolved again just before the call, since an earlier TouchEvent may have destroyed or
    // disabled this one.
    rt::Component* component = handle.Get();
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    if (auto* receiver = dynamic_cast<IGetTouchEvent*>(component)) receiver->TouchEvent();
  }
  receivers_.clear();
}
