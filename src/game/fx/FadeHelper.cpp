#include "game/fx/FadeHelper.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace {

// The share of the fade one frame adds. The fades never call it with a duration of 0 or
// less: they start such a fade at t = 1 and so end it at once, also at time scale 0, where
// the quotient would be 0 / 0 and the colour written would not be a number.
float Step(float duration) { return rt::Time::deltaTime() / duration; }

rt::Color WithAlpha(rt::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

rt::Color SmoothColor(rt::Color from, rt::Color to, float t) {
  return {FadeHelper::smoothstep(from.r, to.r, t), FadeHelper::smoothstep(from.g, to.g, t),
          FadeHelper::smoothstep(from.b, to.b, t), FadeHelper::smoothstep(from.a, to.a, t)};
}

// The fades' coroutines are member functions: clang 14 cannot emit the resume functions of a
// free or static coroutine once coverage instrumentation and the function sanitizer are both
// on ("Cannot represent a difference across sections"), and fuzzing builds use both.
struct Fades {
  // Images and labels: advance, then write; the last write is the target colour itself.
  rt::Routine Graphic(rt::Handle<rt::Graphic> target, float duration, rt::Color color) const {
    if (!target) co_return;
    const float a0 = target->color.a;
    float t = duration > 0.0f ? 0.0f : 1.0f;
    while (t < 1.0f && target) {
      t += Step(duration);
      target->color = WithAlpha(color, FadeHelper::smoothstep(a0, color.a, t));
      co_await rt::NextFrame{};
    }
    if (target) target->color = color;
  }

  rt::Routine Sprite(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color) const {
    if (!target) co_return;
    const float a0 = target->color.a;
    float t = duration > 0.0f ? 0.0f : 1.0f;
    while (t < 1.0f && target) {
      target->color = WithAlpha(color, FadeHelper::smoothstep(a0, color.a, t));
      t += Step(duration);
      co_await rt::NextFrame{};
    }
    if (target) target->color = WithAlpha(color, FadeHelper::smoothstep(a0, color.a, t));
  }

  rt::Routine Texture(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color) const {
    if (!target) co_return;
    const rt::Color c0 = target->color;
    float t = duration > 0.0f ? 0.0f : 1.0f;
    while (t < 1.0f && target) {
      target->color = SmoothColor(c0, color, t);
      t += Step(duration);
      co_await rt::NextFrame{};
    }
    if (target) target->color = SmoothColor(c0, color, t);
  }

  rt::Routine CanvasGroup(rt::Handle<rt::CanvasGroup> target, float duration, float targetAlpha) const {
    if (!target) co_return;
    const float a0 = target->alpha;
    float t = duration > 0.0f ? 0.0f : 1.0f;
    while (t < 1.0f && target) {
      target->alpha = FadeHelper::smoothstep(a0, targetAlpha, t);
      t += Step(duration);
      co_await rt::NextFrame{};
    }
    if (target) target->alpha = FadeHelper::smoothstep(a0, targetAlpha, t);
  }
};
// Lives for the whole program, so the routines' frames never point at a dead object.
constexpr Fades kFades;

}  // namespace

float FadeHelper::smoothstep(float from, float to, float t) {
  t = rt::Mathf::Clamp01(t);
  const float s = t * t * (3.0f - 2.0f * t);
  return from * (1.0f - s) + to * s;
}

rt::Routine FadeHelper::FadeSpriteRenderer(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color) {
  return kFades.Sprite(target, duration, color);
}

rt::Routine FadeHelper::FadeSprite(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color) {
  // The same fade as FadeSpriteRenderer: the renderer's tint stands for its material's colour.
  return FadeSpriteRenderer(target, duration, color);
}

rt::Routine FadeHelper::FadeImage(rt::Handle<rt::Image> target, float duration, rt::Color color) {
  return kFades.Graphic(target, duration, color);
}

rt::Routine FadeHelper::FadeText(rt::Handle<rt::Text> target, float duration, rt::Color color) {
  return kFades.Graphic(target, duration, color);
}

rt::Routine FadeHelper::FadeTexture(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color) {
  return kFades.Texture(target, duration, color);
}

rt::Routine FadeHelper::FadeCanvasGroup(rt::Handle<rt::CanvasGroup> target, float duration, float targetAlpha) {
  return kFades.CanvasGroup(target, duration, targetAlpha);
}
