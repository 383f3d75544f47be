/*
 * Each activation restarts a clock that Update advances to place the widget, while a separate
 * coroutine handles the fade.
 */
#include "game/fx/RiseAndFade.h"

#include "game/fx/FadeHelper.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

void RiseAndFade::OnEnable() {
  elapsed_ = 0.0f;
  Place();
  if (group) group->alpha = 1.0f;
  StartRoutine(FadeOut());
}

void RiseAndFade::Update() {
  elapsed_ += rt::Time::deltaTime();
  Place();
}

void RiseAndFade::Place() {
  if (!mover) return;
  const float t = riseTime > 0.0f ? rt::Mathf::Clamp01(elapsed_ / riseTime) : 1.0f;
  // Quadratic ease-out: at t = 0.5 this gives 0.75, so 45 of the default 60 units are covered by
  // half time.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  mover->anchoredPosition = {0.0f, riseDistance * eased};
}

rt::Routine RiseAndFade::FadeOut() {
  co_await rt::WaitSeconds{fadeDelay};
  co_await FadeHelper::FadeCanvasGroup(group, fadeDuration, 0.0f);
}
