/*
 * Holds the pieces the menu screens share: the camera, a root canvas with a chosen draw order, and
 * a picture filling its parent. The screens' own widgets are then added under the canvas that Make
 * returns.
 */
#include "content/MenuCanvas.h"

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace content {

void MenuCanvas::Camera(rt::Runtime& runtime) {
  rt::GameObject& object = runtime.CreateObject("Main Camera");
  object.tag = "MainCamera";
  object.transform().SetPosition({0.0f, 0.0f, -10.0f});
  object.AddComponent<rt::Camera>().backgroundColor = UiKit::kNavy;
}

rt::GameObject& MenuCanvas::Make(rt::Runtime& runtime, const std::string& name, int sortingOrder) {
  rt::GameObject& object = runtime.CreateObject(name);
  // The caller picks the order; the home menu uses 0 for its lowest canvas and 40 for its fade
  // layer.
  object.AddComponent<rt::Canvas>().sortingOrder = sortingOrder;
  object.AddComponent<rt::RectTransform>();
  return object;
}

void MenuCanvas::Backdrop(rt::Transform& parent, const std::string& sprite) {
  auto& back = UiKit::Fill(parent, "Backdrop").gameObject().AddComponent<rt::Image>();
  back.sprite = sprite;
  back.raycastTarget = true;
}

}  // namespace content
