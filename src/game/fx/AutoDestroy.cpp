#include "game/fx/AutoDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void AutoDestroy::Init(float delay) { destroyAfterTime = delay; }

void AutoDestroy::OnEnable() { StartRoutine(EndLater()); }

rt::Routine AutoDestroy::EndLater() {
  // The lifetime is read a frame late on purpose: a pool user activates the object and
  // then sets the lifetime in the same frame, and that value must count.
  co_await rt::NextFrame{};
  const float lifetime = destroyAfterTime;
  co_await rt::WaitSeconds{lifetime};
  if (onlyDisactive) gameObject().SetActive(false);
  else rt::Destroy(gameObject());
}
