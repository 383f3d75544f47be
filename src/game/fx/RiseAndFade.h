#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

/// The look of a short-lived interface text: from each activation it lifts a widget
/// (easing out) and, after a pause, fades a canvas group out. It only moves the widget
/// relative to its parent, so a parent pinned over a world point keeps it there.
class RiseAndFade : public rt::Behaviour {
 public:
  /// The widget lifted; its anchored position goes from (0, 0) to (0, riseDistance).
  rt::Handle<rt::RectTransform> mover;
  /// The group faded; its alpha goes from 1 to 0.
  rt::Handle<rt::CanvasGroup> group;
  /// Canvas units lifted over riseTime seconds of scaled time.
  float riseDistance = 60.0f;
  float riseTime = 0.9f;
  /// Seconds before the fade begins, and its length.
  float fadeDelay = 0.5f;
  float fadeDuration = 0.4f;

  /// Starts the rise and the fade from the beginning.
  void OnEnable() override;
  void Update() override;

 private:
  rt::Routine FadeOut();
  void Place();

  float elapsed_ = 0.0f;
};
