#pragma once

#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// Fades of sprites, interface images, labels and canvas groups. Each operation returns a
/// timed routine for the caller to start on one of its behaviours:
/// `StartRoutine(FadeHelper::FadeSpriteRenderer(renderer, 0.5f, color))`.
///
/// A fade runs t from 0 to 1 by (scaled frame time / duration) per frame and eases by
/// smoothstep; it ends early, without a write, when its target stops existing, and it stops
/// with the routine's owner. "Write, then advance" fades write the value of t before adding
/// the frame's time (the first write, at t = 0, happens when the routine is started);
/// "advance, then write" fades add first. Every fade ends on exactly its target value. A
/// duration of 0 or less writes the target value at once.
class FadeHelper {
 public:
  FadeHelper() = delete;

  /// Renderer colour: red, green and blue become `color`'s at once, alpha eases from its
  /// current value to color.a. Write, then advance.
  static rt::Routine FadeSpriteRenderer(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color);
  /// The colour of the renderer's material, as FadeSpriteRenderer. The runtime's material
  /// carries no colour of its own; the renderer's tint is what it multiplies the sprite
  /// with, so that is what this fades. Write, then advance.
  static rt::Routine FadeSprite(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color);
  /// Image colour, as FadeSpriteRenderer, but advance, then write; the last write is
  /// exactly `color`.
  static rt::Routine FadeImage(rt::Handle<rt::Image> target, float duration, rt::Color color);
  /// Label colour, as FadeImage.
  static rt::Routine FadeText(rt::Handle<rt::Text> target, float duration, rt::Color color);
  /// A material's colour: all four channels ease from their starting values to `color`
  /// (the renderer's tint, as for FadeSprite). Write, then advance.
  static rt::Routine FadeTexture(rt::Handle<rt::SpriteRenderer> target, float duration, rt::Color color);
  /// Canvas-group alpha eases from its current value to targetAlpha. Write, then advance.
  static rt::Routine FadeCanvasGroup(rt::Handle<rt::CanvasGroup> target, float duration, float targetAlpha);

  /// t clamped to 0..1, s = 3t² − 2t³, from × (1 − s) + to × s.
  static float smoothstep(float from, float to, float t);
};
