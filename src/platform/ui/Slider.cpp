/*
 * Keeps a number within a range and mirrors it in the fill and handle rectangles. Setters, range
 * changes and drags all end in Set, which constrains the value, redraws, then notifies if asked
 * and if the value moved. Dragging turns a screen point into a fraction of the track, so the same
 * path serves code and pointer.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace rt {

// The limits may be reversed for a while, as when SetMinValue(5) runs while the maximum is still
// 1; std::clamp needs them in order.
float Slider::Constrain(float v) const {
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  // Progress bars are fed ratios such as current / maximum, NaN when the maximum is 0: the
  // bar shows empty instead of carrying NaN into the layout.
  if (std::isnan(v)) return lo;
  // Rounding comes before clamping, so a rounded value that steps past a limit is pulled back into
  // the range.
  if (wholeNumbers_) v = std::round(v);
  return std::clamp(v, lo, hi);
}

void Slider::Set(float v, bool notify) {
  const float next = Constrain(v);
  const bool changed = next != value_;
  value_ = next;
  UpdateVisuals();
  // Handlers run last, when the value and the visuals already agree.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide zero by zero below.
  if (min_ == max_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  if (std::isnan(fraction)) fraction = 0.0f;
  SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

// Both fill anchors are reset on each call, so only the non-filled case narrows the right edge to
// n.
void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Image* image = fill->GetComponent<Image>();
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {1.0f, 1.0f};
    if (image && image->type == Image::Type::Filled)
      image->SetFillAmount(n);
    else
      fill->anchorMax.x = n;
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {n, 0.0f};
    handle->anchorMax = {n, 1.0f};
  }
}

void Slider::OnCreate() { UpdateVisuals(); }

// The parent is measured because the fill's own width changes with the value being dragged.
Rect Slider::TrackScreenRect() const {
  // The fill's (or the handle's) parent spans the whole range; without either, the slider.
  for (const Handle<RectTransform>* part : {&fillRect, &handleRect})
    if (RectTransform* r = part->Get())
      if (Transform* parent = r->transform().parent())
        if (auto* track = parent->gameObject().GetComponent<RectTransform>()) return track->screenRect();
  if (auto* own = GetComponent<RectTransform>()) return own->screenRect();
  return {};
}

void Slider::OnPointerDown(Vector2 screenPoint) { OnPointerDrag(screenPoint); }

void Slider::OnPointerUp() { onRelease.Invoke(value_); }

void Slider::OnPointerDrag(Vector2 screenPoint) {
  const Rect track = TrackScreenRect();
  if (track.width <= 0.0f) return;
  // With a track at x 100 and 200 wide, a pointer at 150 gives 0.25; points beyond either end are
  // clamped.
  SetNormalizedValue((screenPoint.x - track.x) / track.width);
}

}  // namespace rt
