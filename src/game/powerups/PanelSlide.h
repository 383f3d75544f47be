#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"

/// Slides the widget it sits on between two anchored positions by a bool of an animator:
/// towards `shownPosition` while the bool is true, towards `hiddenPosition` otherwise. It
/// eases by unscaled time, so a panel closes even while the game runs fast or slow.
class PanelSlide : public rt::Behaviour {
 public:
  /// The animator whose bool is followed; the one on the same object when unset.
  rt::Handle<rt::Animator> animator;
  std::string parameter = "show";
  rt::Vector2 shownPosition{};
  rt::Vector2 hiddenPosition{};
  /// Share of the remaining way covered per second.
  float rate = 12.0f;

  void Start() override;
  void Update() override;
};
