/*
 * Turns a frame's event list into input state. BeginFrame clears the down and up flags and then
 * applies the events in order, so those flags last one frame while held flags carry over. Pointer
 * events go through ApplyPointer, which updates both the pointer and the primary pointer's
 * separate flags; the world queries then add a check on takenByInterface.
 */
#include "platform/input/Input.h"

#include "platform/core/Application.h"

namespace rt {

namespace {
// Keys outside the table (a bad cast, a backend's unknown code) all map to Key::None, which
// is never held.
size_t Index(Key k) {
  // A negative value wraps to a huge size_t, so one comparison catches both ends of the range.
  auto i = static_cast<size_t>(k);
  return i < static_cast<size_t>(Key::Count) ? i : static_cast<size_t>(Key::None);
}

bool InRange(int id) { return id >= 0 && id < Input::kMaxPointers; }
}  // namespace

bool Input::GetKey(Key key) { return held_[Index(key)]; }
bool Input::GetKeyDown(Key key) { return down_[Index(key)]; }
bool Input::GetKeyUp(Key key) { return up_[Index(key)]; }
bool Input::GetMouseButton(int button) { return button == 0 && primaryHeld_; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && primaryDown_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && primaryUp_; }

const Pointer& Input::pointer(int id) {
  static const Pointer kNone{};
  return InRange(id) ? pointers_[static_cast<size_t>(id)] : kNone;
}

bool Input::GetWorldPointerDown(int id) { return pointer(id).down && !pointer(id).takenByInterface; }
bool Input::GetWorldPointer(int id) { return pointer(id).held && !pointer(id).takenByInterface; }
bool Input::GetWorldPointerUp(int id) { return pointer(id).up && !pointer(id).takenByInterface; }
// Each edge is checked against the pointer that caused it: if primary finger 1 lifts and finger 2
// then presses in one frame, the up looks at 1 and the down at 2.
bool Input::GetWorldPointerDown() { return primaryDown_ && !PointerTakenByInterface(primaryDownId_); }
bool Input::GetWorldPointer() { return primaryHeld_ && !PointerTakenByInterface(primary_); }
bool Input::GetWorldPointerUp() { return primaryUp_ && !PointerTakenByInterface(primaryUpId_); }

void Input::TakeByInterface(int id) {
  if (InRange(id)) pointers_[static_cast<size_t>(id)].takenByInterface = true;
}

void Input::ApplyPointer(const InputEvent& e) {
  if (!InRange(e.pointer)) return;
  const int id = e.pointer;
  Pointer& p = pointers_[static_cast<size_t>(id)];
  p.position = e.position;
  switch (e.type) {
    case InputEvent::Type::PointerDown:
      // A repeated down for a pointer already held is no new press and leaves its press position
      // and owner alone.
      if (!p.held) {
        p.down = true;
        p.pressPosition = e.position;
        p.takenByInterface = false;  // the routing decides anew for each press
      }
      p.held = true;
      if (!primaryHeld_) {
        primary_ = id;
        primaryDown_ = true;
        primaryDownId_ = id;
        primaryHeld_ = true;
      }
      break;
    case InputEvent::Type::PointerUp:
      if (p.held) p.up = true;
      p.held = false;
      // Lifting a second finger does not end the primary press.
      if (id == primary_ && primaryHeld_) {
        primaryUp_ = true;
        primaryUpId_ = id;
        primaryHeld_ = false;
      }
      break;
    default:
      // A hovering pointer (the mouse between presses) becomes the primary one; a finger
      // held beside the primary press does not take it over.
      if (!primaryHeld_ && !p.held) primary_ = id;
      break;
  }
  // Checked after the switch, so a pointer that just became primary also sets the position, and a
  // lift records where it ended.
  if (id == primary_) primaryPosition_ = e.position;
}

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  down_.fill(false);
  up_.fill(false);
  for (Pointer& p : pointers_) {
    p.down = false;
    p.up = false;
    // A press ended last frame: its owner no longer matters.
    if (!p.held) p.takenByInterface = false;
  }
  primaryDown_ = false;
  primaryUp_ = false;
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::KeyDown:
        // Tested before held_ is set, so a repeated KeyDown gives no second down. A press and
        // release in one list leaves both down_ and up_ true.
        if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
        held_[Index(e.key)] = true;
        break;
      case InputEvent::Type::KeyUp:
        if (held_[Index(e.key)]) up_[Index(e.key)] = true;
        held_[Index(e.key)] = false;
        break;
      case InputEvent::Type::PointerDown:
      case InputEvent::Type::PointerUp:
      case InputEvent::Type::PointerMove:
        ApplyPointer(e);
        break;
      case InputEvent::Type::Quit:
        Application::Quit();
        break;
    }
  }
  // Unknown codes were folded onto Key::None by the events above, so its flags are cleared after
  // the loop.
  held_[Index(Key::None)] = false;
  down_[Index(Key::None)] = false;
  up_[Index(Key::None)] = false;
}

void Input::Reset() {
  held_.fill(false);
  down_.fill(false);
  up_.fill(false);
  // Each slot gets its own index as its id; its other members return to their defaults.
  for (int id = 0; id < kMaxPointers; ++id) pointers_[static_cast<size_t>(id)] = Pointer{.id = id};
  primary_ = primaryDownId_ = primaryUpId_ = kMouse;
  primaryHeld_ = primaryDown_ = primaryUp_ = false;
  primaryPosition_ = {};
}

}  // namespace rt
