#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace rt {

/// A picture in the interface: a sprite by name (or a plain rectangle of its colour when
/// the name is empty), drawn over the object's rectangle, whole or partly filled.
class Image : public Graphic {
 public:
  enum class Type {
    /// The whole sprite.
    Simple,
    /// The part of the sprite that fillAmount, fillMethod and fillOrigin select.
    Filled,
  };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  /// Name of the sprite; the renderer resolves it.
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial fills grow clockwise when true.
  bool fillClockwise = true;
  /// Draw the sprite at its own aspect ratio, fitted inside the rectangle and centred.
  bool preserveAspect = false;

  /// The filled part, 0..1; used when type is Filled.
  float fillAmount() const { return fillAmount_; }
  /// Clamps to 0..1; a value that is not a number reads as 0 (nothing filled).
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace rt
