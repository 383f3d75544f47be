/*
 * Works out the state and tint at each read from the interaction flags and the two pointer flags,
 * so neither is stored.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace rt {

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Selectable::State Selectable::state() const {
  // The order ranks the states: a held widget that loses interaction shows Disabled, and a held
  // press stays Pressed with the pointer elsewhere.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::tintColor() const {
  if (transition == Transition::None) return Color::white();
  switch (state()) {
    case State::Normal:
      return colors.normalColor;
    case State::Highlighted:
      return colors.highlightedColor;
    case State::Pressed:
      return colors.pressedColor;
    case State::Disabled:
      return colors.disabledColor;
  }
  // Each named state has returned by here.
  return colors.normalColor;
}

void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
}

}  // namespace rt
