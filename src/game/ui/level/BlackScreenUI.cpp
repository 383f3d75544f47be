#include "game/ui/level/BlackScreenUI.h"

#include "game/fx/FadeHelper.h"
#include "platform/core/GameObject.h"

void BlackScreenUI::OnCreate() {
  // Found here as well as before the first frame, so a fade asked for in the scene's first
  // frame (the map opening at once) finds its layer.
  instance = this;
  canvas = gameObject().GetComponent<rt::CanvasGroup>();
  image = gameObject().GetComponent<rt::Image>();
}

void BlackScreenUI::Start() {
  instance = this;
  canvas = gameObject().GetComponent<rt::CanvasGroup>();
  image = gameObject().GetComponent<rt::Image>();
}

void BlackScreenUI::Show(float timer, rt::Color _color) {
  if (image) image->color = _color;
  Fade(0.0f, 1.0f, timer);
}

void BlackScreenUI::Show(float timer) { Show(timer, rt::Color{0.0f, 0.0f, 0.0f, 1.0f}); }

void BlackScreenUI::Hide(float timer) { Fade(1.0f, 0.0f, timer); }

void BlackScreenUI::Fade(float from, float to, float timer) {
  if (!canvas) return;
  canvas->blocksRaycasts = false;
  canvas->alpha = from;
  // One fade at a time: a Hide right after a Show takes over from it, so the layer ends
  // where the last call said.
  StopRoutine(fade_);
  fade_ = StartRoutine(FadeHelper::FadeCanvasGroup(canvas, timer, to));
}
