#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rt {

/// A widget that runs its click handlers when the pointer is pressed and released over it.
/// A click needs both the press and the release over this button while it is active,
/// enabled and interactable (with every canvas group above allowing interaction).
class Button : public Selectable {
 public:
  /// The click handlers, run in the routing phase of the frame in which the release happens.
  UiEvent<> onClick;

  /// Runs the click handlers when the button is active, enabled and interactable; else
  /// nothing. UiSystem calls it; the game may too, to press the button by code.
  void OnPointerClick() override;
};

}  // namespace rt
