#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"

/// The first-shot hint of a level: it shows up `delayShow` seconds after the start unless
/// an arrow has been fired, and goes away for good once one exists.
class Tutorial : public rt::Behaviour {
 public:
  Tutorial() { ticks_ = false; }

  float delayShow = 3.0f;
  /// The hint's canvas group; its object is deactivated once an arrow exists.
  rt::Handle<rt::CanvasGroup> canvasG;
  /// Whether an arrow of the player's archers is active in the scene. Set by the scene,
  /// which knows the arrow type; without it no arrow is ever seen.
  std::function<bool()> arrowExists;

  /// Makes the hint visible.
  void ShowTutorial();
  /// Once an arrow exists: cancels every pending call (the hint will not come) and hides it.
  void CheckFireOrNot();

  void Start() override;
};
