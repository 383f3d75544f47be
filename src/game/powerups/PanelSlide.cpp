/*
 * Moves a widget a share of its remaining way each frame, towards the position an animator bool
 * selects.
 */
#include "game/powerups/PanelSlide.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

void PanelSlide::Start() {
  if (!animator) animator = GetComponent<rt::Animator>();
}

void PanelSlide::Update() {
  auto* rect = GetComponent<rt::RectTransform>();
  if (!rect) return;
  const bool shown = animator && animator->GetBool(parameter);
  const rt::Vector2 goal = shown ? shownPosition : hiddenPosition;
  // Capped at 1 so a long frame lands on the goal: 0.1 s gives 1.2, which would overshoot.
  const float step = std::min(1.0f, rate * rt::Time::unscaledDeltaTime());
  rect->anchoredPosition = rect->anchoredPosition + (goal - rect->anchoredPosition) * step;
}
