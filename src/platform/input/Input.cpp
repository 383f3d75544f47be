#include "platform/input/Input.h"

#include "platform/core/Application.h"

namespace rt {

namespace {
// Keys outside the table (a bad cast, a backend's unknown code) all map to Key::None, which
// is never held.
size_t Index(Key k) {
  auto i = static_cast<size_t>(k);
  return i < static_cast<size_t>(Key::Count) ? i : static_cast<size_t>(Key::None);
}
}  // namespace

bool Input::GetKey(Key key) { return held_[Index(key)]; }
bool Input::GetKeyDown(Key key) { return down_[Index(key)]; }
bool Input::GetKeyUp(Key key) { return up_[Index(key)]; }
bool Input::GetMouseButton(int button) { return button == 0 && pointerHeld_; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && pointerDown_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && pointerUp_; }

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  down_.fill(false);
  up_.fill(false);
  pointerDown_ = false;
  pointerUp_ = false;
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::KeyDown:
        if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
        held_[Index(e.key)] = true;
        break;
      case InputEvent::Type::KeyUp:
        if (held_[Index(e.key)]) up_[Index(e.key)] = true;
        held_[Index(e.key)] = false;
        break;
      case InputEvent::Type::PointerDown:
        pointer_ = e.position;
        if (!pointerHeld_) pointerDown_ = true;
        pointerHeld_ = true;
        break;
      case InputEvent::Type::PointerUp:
        pointer_ = e.position;
        if (pointerHeld_) pointerUp_ = true;
        pointerHeld_ = false;
        break;
      case InputEvent::Type::PointerMove:
        pointer_ = e.position;
        break;
      case InputEvent::Type::Quit:
        Application::Quit();
        break;
    }
  }
  held_[Index(Key::None)] = false;
  down_[Index(Key::None)] = false;
  up_[Index(Key::None)] = false;
}

void Input::Reset() {
  held_.fill(false);
  down_.fill(false);
  up_.fill(false);
  pointerHeld_ = pointerDown_ = pointerUp_ = false;
  pointer_ = {};
}

}  // namespace rt
