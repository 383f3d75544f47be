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

// Images and labels: advance, then write; the last write is the target colour itself.
rt::Routine FadeGraphic(rt::Handle<rt::Graphic> target, float duration, rt::Color color) {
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

}  // namespace

float FadeHelper::smoothstep(float from, float to, float t) {
  t = rt::Mathf::Clamp01(t);
  const float s = t * t * (3.0f - 2.0f * t);
  return from * (1.0f - s) + to * s;
}

rt::Routine FadeHelper::FadeSpriteRenderer(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color) {
  if (!target) co_return;
  const float a0 = target->color.a;
  float t = duration > 0.0f ? 0.0f : 1.0f;
  while (t < 1.0f && target) {
    target->color = WithAlpha(color, smoothstep(a0, color.a, t));
    t += Step(duration);
    co_await rt::NextFrame{};
  }
  if (target) target->color = WithAlpha(color, smoothstep(a0, color.a, t));
}

rt::Routine FadeHelper::FadeSprite(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color) {
  // The same fade as FadeSpriteRenderer: the renderer's tint stands for its material's colour.
  return FadeSpriteRenderer(target, duration, color);
}

rt::Routine FadeHelper::FadeImage(rt::Handle<rt::Image> target, float duration, rt::Color color) {
  return FadeGraphic(target, duration, color);
}

rt::Routine FadeHelper::FadeText(rt::Handle<rt::Text> target, float duration, rt::Color color) {
  return FadeGraphic(target, duration, color);
}

rt::Routine FadeHelper::FadeTexture(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color) {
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

rt::Routine FadeHelper::FadeCanvasGroup(rt::Handle<rt::CanvasGroup> target, float duration, float targetAlpha) {
  if (!target) co_return;
  const float a0 = target->alpha;
  float t = duration > 0.0f ? 0.0f : 1.0f;
  while (t < 1.0f && target) {
    target->alpha = smoothstep(a0, targetAlpha, t);
    t += Step(duration);
    co_await rt::NextFrame{};
  }
  if (target) target->alpha = smoothstep(a0, targetAlpha, t);
}
