#pragma once

#include <array>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/Pointer.h"

namespace rt {

/// This frame's input: keys held and pressed, and the pointers (the mouse and up to ten
/// fingers, each with an id). Read it from hooks; it changes only at the start of a frame.
///
/// The interface takes a press first: right after input is read, the interface's routing
/// (UiSystem) looks at every press, and a press that lands on a widget that takes touches
/// (a button, a slider, a panel's image...) is the interface's, with its drags and its
/// release. Code of the world (the battlefield: touch listeners, zone casts, camera drag)
/// reads the world view, which shows only the presses the interface did not take, in the
/// same frame:
///
///     if (rt::Input::GetWorldPointerDown()) { ... rt::Input::mousePosition() ... }
///     for (int id = 0; id < rt::Input::kMaxPointers; ++id)   // every pointer
///       if (rt::Input::GetWorldPointerDown(id)) { ... rt::Input::pointer(id).position ... }
///
/// A press that began in the world stays the world's up to its release, also when the
/// pointer passes over the interface, so the world always sees the end of its press.
///
/// The primary pointer is the one that pressed while no other primary press was held (the
/// mouse, or the first finger of a touch); between presses it is the last pointer that moved
/// without being pressed (the hovering mouse). GetMouseButton(0) and mousePosition() report
/// it, whether or not the interface took its press.
class Input {
 public:
  /// Pointer ids: the mouse is kMouse; fingers are 1 to kMaxPointers - 1.
  static constexpr int kMouse = 0;
  static constexpr int kMaxPointers = 11;

  static bool GetKey(Key key);
  /// Pressed in this frame.
  static bool GetKeyDown(Key key);
  /// Released in this frame.
  static bool GetKeyUp(Key key);
  /// Primary pointer (button 0) held, pressed this frame, released this frame, interface or not.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Primary pointer position in pixels, origin bottom-left, z = 0.
  static Vector3 mousePosition() { return {primaryPosition_.x, primaryPosition_.y, 0.0f}; }

  /// Every pointer by id; an id out of range reads as a pointer that is never pressed.
  static const Pointer& pointer(int id);
  /// The id of the pointer that the primary pointer follows now.
  static int primaryPointerId() { return primary_; }

  /// The press of pointer `id` (held, or released in this frame) was taken by the interface.
  static bool PointerTakenByInterface(int id) { return pointer(id).takenByInterface; }
  /// The world view: pressed in this frame, held, released in this frame, by a press the
  /// interface did not take. Without an id, of the primary pointer.
  static bool GetWorldPointerDown(int id);
  static bool GetWorldPointer(int id);
  static bool GetWorldPointerUp(int id);
  static bool GetWorldPointerDown();
  static bool GetWorldPointer();
  static bool GetWorldPointerUp();

  /// Called by the interface's routing for a press that lands on a widget that takes
  /// touches; the game does not need it. An id out of range changes nothing.
  static void TakeByInterface(int id);

  /// Called by the runtime at the start of a frame: clears last frame's presses and applies
  /// this frame's events.
  static void BeginFrame(const std::vector<InputEvent>& events);
  static void Reset();

 private:
  static void ApplyPointer(const InputEvent& e);

  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static inline std::array<bool, kKeys> held_{};
  static inline std::array<bool, kKeys> down_{};
  static inline std::array<bool, kKeys> up_{};
  static inline std::array<Pointer, kMaxPointers> pointers_{};
  // The primary pointer keeps its own flags: within one frame it can go up as one pointer
  // and down as another, and both are reported.
  static inline int primary_ = kMouse;
  static inline int primaryDownId_ = kMouse;
  static inline int primaryUpId_ = kMouse;
  static inline bool primaryHeld_ = false;
  static inline bool primaryDown_ = false;
  static inline bool primaryUp_ = false;
  static inline Vector2 primaryPosition_{};
};

}  // namespace rt
