/*
 * Answers where a graphic sits by a new lookup through its object on each call, keeping no copy
 * that could go stale.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace rt {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Rect Graphic::screenRect() const { return UiLayout::FrameOf(gameObject()).ScreenRect(); }

Canvas* Graphic::canvas() const { return Canvas::RootOf(gameObject()); }

}  // namespace rt
