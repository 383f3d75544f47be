/*
 * Polls from a coroutine started on each activation and ends the object at the first check that
 * finds nothing alive.
 */
#include "game/fx/AutoDisableParticleSystemHelper.h"

#include "game/fx/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void AutoDisableParticleSystemHelper::OnEnable() { StartRoutine(CheckAlive()); }

rt::Routine AutoDisableParticleSystemHelper::CheckAlive() {
  while (true) {
    // The wait comes first, so even an object without particles stays for 0.5 seconds.
    co_await rt::WaitSeconds{0.5f};
    const auto* system = GetComponentInChildren<ParticleSystem>();
    if (system == nullptr || !system->IsAlive(true)) {
      if (OnlyDeactivate) gameObject().SetActive(false);
      else rt::Destroy(gameObject());
      co_return;
    }
  }
}
