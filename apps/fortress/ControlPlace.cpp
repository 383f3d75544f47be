/*
 * Answers where a named object is on the screen at this moment and whether a press on its middle
 * would land on it. Of resolves the path, takes a widget's own rectangle or projects a world
 * object through the main camera, then converts the result to top-left coordinates. Nothing is
 * cached, so an answer holds only until the object, layout or camera changes.
 */
#include "fortress/ControlPlace.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// Walks the path one name at a time: "Pack0/BuyButton" looks up Pack0 in the runtime, then
// BuyButton among its children. A missing or inactive step gives nullptr and ends the walk.
rt::GameObject* FindPath(std::string_view path) {
  size_t slash = path.find('/');
  rt::GameObject* object = rt::Runtime::Current().FindObject(path.substr(0, slash));
  while (object != nullptr && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    const rt::Transform* child = object->transform().Find(path.substr(0, slash));
    object = child != nullptr && child->gameObject().activeInHierarchy() ? &child->gameObject() : nullptr;
  }
  return object;
}

// The far edges are excluded: at a width of 1280, x = 1279.5 is inside and 1280 is not.
bool OnScreen(rt::Vector2 point) {
  return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(rt::Screen::width()) &&
         point.y < static_cast<float>(rt::Screen::height());
}

}  // namespace

ControlPlace ControlPlace::Of(std::string_view path) {
  ControlPlace place;
  rt::GameObject* object = FindPath(path);
  if (object == nullptr) return place;
  const rt::UiSystem* ui = rt::Runtime::Current().FindSystem<rt::UiSystem>();
  rt::Rect rect;  // screen pixels, origin bottom-left
  if (const auto* widget = object->GetComponent<rt::RectTransform>()) {
    rect = widget->screenRect();
    const auto* selectable = object->GetComponent<rt::Selectable>();
    // The routing gives a press to the widget of the topmost target there: a panel over the
    // button, or another button, would take it instead.
    place.pressable = selectable != nullptr && selectable->isActiveAndEnabled() && selectable->IsInteractable() &&
                      OnScreen(rect.center()) && ui != nullptr && ui->SelectableAt(rect.center()) == selectable;
  } else {
    const rt::Camera* camera = rt::Camera::main();
    // Leaves found false, since without a camera there is no screen position to give.
    if (camera == nullptr) return place;
    rt::Vector2 low{object->transform().position().x, object->transform().position().y};
    rt::Vector2 high = low;
    if (const auto* collider = object->GetComponent<rt::Collider2D>()) {
      low = collider->bounds().min();
      high = collider->bounds().max();
    }
    const rt::Vector3 a = camera->WorldToScreenPoint({low.x, low.y, 0.0f});
    const rt::Vector3 b = camera->WorldToScreenPoint({high.x, high.y, 0.0f});
    // Ordering the corners again keeps width and height from going negative if the projection
    // swaps them.
    rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    // A press there reaches the battlefield only when no widget lies over it.
    place.pressable = OnScreen(rect.center()) && (ui == nullptr || ui->RaycastTarget(rect.center()) == nullptr);
  }
  place.found = true;
  place.left = rect.x;
  // Flips the vertical axis: on a screen 720 high, a rectangle whose upper edge is at 700 from the
  // bottom gets top = 20.
  place.top = static_cast<float>(rt::Screen::height()) - rect.yMax();
  place.width = rect.width;
  place.height = rect.height;
  return place;
}

std::string ControlPlace::Json() const {
  if (!found) return R"({"found":false})";
  return nlohmann::json{{"found", true},   {"left", left},           {"top", top},
                        {"width", width},  {"height", height},       {"pressable", pressable}}
      .dump();
}

}  // namespace app
