#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

/// A full-screen colour layer that fades in and out over scene and page changes. It never
/// takes touches: a fade must not swallow the tap that follows it.
class BlackScreenUI : public rt::Behaviour {
 public:
  BlackScreenUI() { ticks_ = false; }

  /// The layer of the current scene; set before the first frame.
  static inline rt::Handle<BlackScreenUI> instance;

  /// The canvas group and the image on the same object; found before the first frame.
  rt::Handle<rt::CanvasGroup> canvas;
  rt::Handle<rt::Image> image;

  /// Colours the layer `_color` and fades it from transparent to opaque over `timer` s.
  void Show(float timer, rt::Color _color);
  /// Show in black.
  void Show(float timer);
  /// Fades the layer from opaque to transparent over `timer` seconds.
  void Hide(float timer);

  void OnCreate() override;
  void Start() override;

 private:
  void Fade(float from, float to, float timer);
  rt::RoutineHandle fade_;
};
