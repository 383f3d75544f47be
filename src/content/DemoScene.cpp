/*
 * Builds a small scene that exercises sprite drawing, text, a button and a slider. Register hands
 * Build to the runtime under kName; Build then creates the camera, a turning sprite and a canvas,
 * under which Widget places the controls. The button's listener is the link between the controls:
 * each click rewrites the label.
 */
#include "content/DemoScene.h"

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

// Turns the sprite slowly so a person sees frames advancing.
class Spin : public rt::Behaviour {
 public:
  // Scaled by the frame time, so the speed does not depend on the frame rate: 30 degrees a second,
  // a full turn in 12 seconds.
  void Update() override { transform().RotateZ(-30.0f * rt::Time::deltaTime()); }
};

// Makes a child of `parent` pinned to a single anchor point. With both anchors equal the rectangle
// does not stretch with its parent, so `size` is its actual size and `position` its offset from
// that point.
rt::RectTransform& Widget(rt::Runtime& rt, rt::Transform& parent, const char* name, rt::Vector2 anchor,
                          rt::Vector2 position, rt::Vector2 size) {
  rt::GameObject& o = rt.CreateObject(name, &parent);
  auto& r = o.AddComponent<rt::RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

void Build(rt::Runtime& rt) {
  rt::GameObject& cam = rt.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<rt::Camera>();
  camera.orthographicSize = 3.6f;
  camera.backgroundColor = {0.16f, 0.22f, 0.33f, 1};

  rt::GameObject& sprite = rt.CreateObject("Fortress Icon");
  sprite.transform().SetPosition({-3.0f, 0.3f, 0});
  sprite.transform().SetLocalScale({2.4f, 2.4f, 1});
  auto& sr = sprite.AddComponent<rt::SpriteRenderer>();
  sr.sprite = rt::SpriteLibrary::Get("icon");
  sprite.AddComponent<Spin>();

  rt::GameObject& canvasObject = rt.CreateObject("Canvas");
  canvasObject.AddComponent<rt::Canvas>();
  canvasObject.AddComponent<rt::RectTransform>();
  rt::Transform& canvas = canvasObject.transform();

  // Anchored to the middle of the canvas's top edge and moved 90 units down from it.
  auto& labelRect = Widget(rt, canvas, "Label", {0.5f, 1.0f}, {0, -90}, {900, 80});
  auto& label = labelRect.gameObject().AddComponent<rt::Text>();
  label.text = DemoScene::kStartText;
  label.fontSize = 44;
  label.bold = true;
  label.alignment = rt::Text::Anchor::MiddleCenter;
  label.color = {1, 0.95f, 0.8f, 1};

  auto& buttonRect = Widget(rt, canvas, "Button", {0.5f, 0.5f}, {200, 40}, {320, 110});
  auto& buttonImage = buttonRect.gameObject().AddComponent<rt::Image>();
  buttonImage.color = {0.89f, 0.34f, 0.18f, 1};
  auto& button = buttonRect.gameObject().AddComponent<rt::Button>();
  button.targetGraphic = &buttonImage;
  // The listener holds a handle, not a reference, so a click after the label is gone does nothing
  // instead of touching a dead object.
  rt::Handle<rt::Text> labelHandle(label);
  int clicks = 0;
  // The count is captured by value and the lambda is mutable, so it lives on in the listener after
  // Build returns; the first click shows "Clicked! (1)".
  button.onClick.AddListener([labelHandle, clicks]() mutable {
    if (!labelHandle) return;
    ++clicks;
    labelHandle->text = std::string(DemoScene::kClickedText) + " (" + std::to_string(clicks) + ")";
  });
  auto& captionRect = Widget(rt, buttonRect.transform(), "Caption", {0.5f, 0.5f}, {0, 0}, {320, 110});
  auto& caption = captionRect.gameObject().AddComponent<rt::Text>();
  caption.text = "Press me";
  caption.fontSize = 36;
  caption.alignment = rt::Text::Anchor::MiddleCenter;
  // The caption covers the whole button, so it must not take the touches meant for the button's
  // image beneath it.
  caption.raycastTarget = false;

  auto& sliderRect = Widget(rt, canvas, "Slider", {0.5f, 0.0f}, {0, 120}, {700, 36});
  auto& track = sliderRect.gameObject().AddComponent<rt::Image>();
  track.color = {0.1f, 0.12f, 0.18f, 1};
  // The zero anchor, position and size are only placeholders: FillParent sets the rectangle to the
  // track's.
  auto& fillRect = Widget(rt, sliderRect.transform(), "Fill", {0, 0}, {0, 0}, {0, 0});
  fillRect.FillParent();
  auto& fill = fillRect.gameObject().AddComponent<rt::Image>();
  fill.color = {0.35f, 0.8f, 0.45f, 1};
  fill.type = rt::Image::Type::Filled;
  fill.raycastTarget = false;
  auto& slider = sliderRect.gameObject().AddComponent<rt::Slider>();
  slider.fillRect = &fillRect;
  slider.targetGraphic = &track;
  slider.SetValue(0.4f);
}

}  // namespace

void DemoScene::Register(rt::Runtime& runtime) { runtime.RegisterScene(kName, Build); }

}  // namespace content
