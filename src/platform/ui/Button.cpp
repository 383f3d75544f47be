/*
 * Runs the click handlers, testing the button's state at click time.
 */
#include "platform/ui/Button.h"

namespace rt {

void Button::OnPointerClick() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace rt
