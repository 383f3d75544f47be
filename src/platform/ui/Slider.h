#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rt {

/// A bar showing a value between a minimum and a maximum, filled from left to right; the
/// player can drag it when it is interactable. The value is always within the range.
class Slider : public Selectable {
 public:
  /// Stretched from the left of its parent to the value's place (or, when it carries a
  /// filled Image, left full size with the image's fill amount set to the value).
  Handle<RectTransform> fillRect;
  /// Placed at the value's place along its parent, full height.
  Handle<RectTransform> handleRect;
  /// Handlers called with the new value whenever SetValue (or a drag) changes it.
  UiEvent<float> onValueChanged;
  /// Handlers called with the value when a press on the slider (a tap or a drag) is let go,
  /// wherever: the value the player settled on.
  UiEvent<float> onRelease;

  /// The value, always within [minValue, maxValue].
  float value() const { return value_; }
  /// Sets the value, clamped to the range (rounded first with wholeNumbers; a value that is
  /// not a number becomes the minimum); updates the fill and handle, and calls
  /// onValueChanged when the value changed.
  void SetValue(float v);
  /// The same without calling onValueChanged.
  void SetValueWithoutNotify(float v);
  /// The value as a fraction of the range, 0..1 (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  /// The range, 0..1 unless set. Changing it (or wholeNumbers) constrains the value again,
  /// notifying when it moves.
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  /// The value is rounded to an integer.
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  /// Places the fill and the handle for the current value. SetValue does it; call it after
  /// assigning fillRect or handleRect by hand.
  void UpdateVisuals();

  /// Fill and handle follow the value that was set before they were assigned.
  void OnCreate() override;
  /// Pressing and dragging set the value from the pointer's place along the bar.
  void OnPointerDown(Vector2 screenPoint) override;
  void OnPointerDrag(Vector2 screenPoint) override;
  void OnPointerUp() override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  Rect TrackScreenRect() const;

  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
};

}  // namespace rt
