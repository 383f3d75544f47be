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
  const std::vector<rt::RaycastHit2D> hits =
      rt::Physics2D::CircleCastAll({world.x, world.y}, kTouchRadius, {0.0f, 0.0f}, rt::Physics2D::kUnlimited);

  // Gathered first, called after: a receiver may hide or destroy another one.
  std::vector<rt::Handle<rt::Component>> receivers;
  for (const rt::RaycastHit2D& hit : hits) {
    if (!hit.collider) continue;
    for (IGetTouchEvent* receiver : hit.collider->gameObject().GetComponents<IGetTouchEvent>()) {
      auto* component = dynamic_cast<rt::Component*>(receiver);
      if (component == nullptr) continue;
      const rt::Handle<rt::Component> handle(component);
      if (std::find(receivers.begin(), receivers.end(), handle) == receivers.end()) receivers.push_back(handle);
    }
  }
  for (const rt::Handle<rt::Component>& handle : receivers) {
    rt::Component* component = handle.Get();
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    if (auto* receiver = dynamic_cast<IGetTouchEvent*>(component)) receiver->TouchEvent();
  }
}
